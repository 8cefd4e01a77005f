-- database: jov
-- Reports: the translation tables that turn stored codes into report text, and the saved
-- queries of the report commands printed by the person, profession, voting-place and
-- company windows.
--
-- Column names follow the layouts (reports/layouts/*.json); a qualified name such as
-- Tab_Traducao_Placa.Desc is given with an explicit alias (AS "Tab_Traducao_Placa.Desc").
-- Code parameters arrive as the text of a whole number.

CREATE TABLE Tab_Traducao_VOTO (
    Cod INTEGER PRIMARY KEY,
    "Desc" TEXT NOT NULL COLLATE PT
);
INSERT INTO Tab_Traducao_VOTO (Cod, "Desc") VALUES
    (0, 'Em aberto'), (1, 'Incerto'), (2, 'Certo'), (3, 'Não');

CREATE TABLE Tab_Traducao_Placa (
    Cod INTEGER PRIMARY KEY,
    "Desc" TEXT NOT NULL COLLATE PT
);
INSERT INTO Tab_Traducao_Placa (Cod, "Desc") VALUES
    (1, 'Autorizado'), (2, 'Não autorizado'), (3, 'Instalado'), (4, 'Não contactado');

CREATE TABLE Tab_Traducao_Adesivo (
    Cod INTEGER PRIMARY KEY,
    "Desc" TEXT NOT NULL COLLATE PT
);
INSERT INTO Tab_Traducao_Adesivo (Cod, "Desc") VALUES
    (1, 'Autorizado'), (2, 'Não autorizado'), (3, 'Instalado'), (4, 'Não contactado');

-- Keyed by the yes/no value: 1 (female), 0. Join on (Sexo <> 0), since any non-zero is yes.
CREATE TABLE Tab_Traducao_Sexo (
    Cod INTEGER PRIMARY KEY,
    "Desc" TEXT NOT NULL COLLATE PT
);
INSERT INTO Tab_Traducao_Sexo (Cod, "Desc") VALUES (1, 'Feminino'), (0, 'Masculino');

-- The two qualification ticks of the person window: the tick's own words when ticked,
-- nothing when not. Join on (quali_1 <> 0) and (quali_2 <> 0).
CREATE TABLE TAB_Qualidade_1 (
    CK INTEGER PRIMARY KEY,
    "Desc" TEXT NOT NULL COLLATE PT
);
INSERT INTO TAB_Qualidade_1 (CK, "Desc") VALUES (1, 'Família / Amigo(a)'), (0, '');

CREATE TABLE TAB_Qualidade_2 (
    CK INTEGER PRIMARY KEY,
    "Desc" TEXT NOT NULL COLLATE PT
);
INSERT INTO TAB_Qualidade_2 (CK, "Desc") VALUES (1, 'Liderança Política / Assessor'), (0, '');

-- query: SP_REL_ELEITOR
-- The record sheet of one person: outer joins to every satellite and reference table, so
-- a person without social data, vote status or voting place still gets a sheet.
SELECT e.Cod_eleitor, e.Nome, e.Apelido, ts."Desc" AS "Tab_Traducao_Sexo.Desc", e.Nasc,
       ec.Desc_Civil, e."Natural", e.CPF, e.Cadastrado, g.grau_desc AS Grau_Desc, v.Nome AS Vinc,
       e.Email, e.Endereco, e.Num, e.Comp, e.Bairro, e.Cidade, e.CEP AS Cep, e.UF,
       r.descr_regiao AS regiao, e.ddd, e.Tel, e.Cel, e.Com, e.ramal,
       p.desc_profissao AS Desc_profissao, e.Cargo, em.desc_Empresa AS Desc_Empresa,
       e.Numero_TIT, lv.Zona, lv.Secao, lv.LOCAL_VOTACAO AS Local_votacao,
       tv."Desc" AS "Tab_Traducao_VOTO.Desc", sv.Obs AS "Tab_Situacao_Voto.Obs",
       q1."Desc" AS "TAB_Qualidade_1.Desc", q2."Desc" AS "TAB_Qualidade_2.Desc",
       tq.Descr AS "TAB_QUALIFICACAO.Descr",
       tp."Desc" AS "Tab_Traducao_Placa.Desc", ta."Desc" AS "Tab_Traducao_Adesivo.Desc",
       e.Obs AS "Eleitor.Obs",
       ds.Renda, ds.Qtd_pessoas AS Qtd_Pessoas, ds.instrucao AS Instrucao, ds.religiao AS Religiao,
       ds.Hobby, ds."Time", ds.esporte AS Esporte, ds.signo AS Signo, ds.doenca AS Doenca,
       ds.Remedio
  FROM eleitor e
  LEFT JOIN Tab_Traducao_Sexo ts ON ts.Cod = (e.Sexo <> 0)
  LEFT JOIN estado_civil ec ON ec.ID = e.Estado_Civil
  LEFT JOIN grau_parentesco g ON g.grau_id = e.Grau
  LEFT JOIN eleitor v ON v.Cod_eleitor = e.Cabo_eleitoral
  LEFT JOIN tab_Regiao r ON r.Cod_REGIAO = e.Regiao
  LEFT JOIN profissao p ON p.Cod_profissao = e.Cod_profissao
  LEFT JOIN Empresa em ON em.Cod_Empresa = e.Empresa
  LEFT JOIN TAB_LOCAL_VOTACAO lv ON lv.ID_LOCAL_VOTACAO = e.Local_ID
  LEFT JOIN Tab_Situacao_Voto sv ON sv.ID_Eleitor = e.Cod_eleitor
  LEFT JOIN Tab_Traducao_VOTO tv ON tv.Cod = coalesce(sv.Tipo_VOTO, 0)
  LEFT JOIN TAB_Qualidade_1 q1 ON q1.CK = (e.quali_1 <> 0)
  LEFT JOIN TAB_Qualidade_2 q2 ON q2.CK = (e.quali_2 <> 0)
  LEFT JOIN TAB_QUALIFICACAO tq ON tq.id = e.Tipo_Quali
  LEFT JOIN Tab_Traducao_Placa tp ON tp.Cod = e.Placa
  LEFT JOIN Tab_Traducao_Adesivo ta ON ta.Cod = e.Adesivo
  LEFT JOIN TAB_DADOS_SOCIAIS ds ON ds.Cod_eleitor_dep = e.Cod_eleitor
 WHERE e.Cod_eleitor = CAST(trim(:pcod) AS INTEGER);

-- query: SP_Lista_Profissao_Totais
-- Every profession with the number of people of each (zero included).
SELECT p.Cod_profissao AS Cod_Profissao, count(e.Cod_eleitor) AS ContarDeCod_Profissao,
       p.desc_profissao AS Desc_profissao, p.data_com AS Data_Com
  FROM profissao p
  LEFT JOIN eleitor e ON e.Cod_profissao = p.Cod_profissao
 GROUP BY p.Cod_profissao
 ORDER BY p.desc_profissao COLLATE PT, p.Cod_profissao;

-- query: SP_LOCAL_DE_VOTAÇÂO_PERC
-- Every voting place with its number of registered people (zero included) and their share
-- of all registered people.
SELECT l.Zona, l.Secao, l.LOCAL_VOTACAO AS Local_votacao, count(e.Cod_eleitor) AS ContarDeLocal_ID,
       round(100.0 * count(e.Cod_eleitor) / max(1, (SELECT count(*) FROM eleitor)), 2) AS Percentual
  FROM TAB_LOCAL_VOTACAO l
  LEFT JOIN eleitor e ON e.Local_ID = l.ID_LOCAL_VOTACAO
 GROUP BY l.ID_LOCAL_VOTACAO
 ORDER BY l.Zona, l.Secao, l.LOCAL_VOTACAO COLLATE PT;

-- query: sp_lista_empresas
-- One company's sheet.
SELECT Cod_Empresa, desc_Empresa AS Desc_Empresa, CNPJ, N_Func, Tipo, EMAIL AS Email, Site,
       Contato, cargo AS Cargo, ddd, tel AS Tel, cel AS Cel, com AS Com, ramal, Endereco, Num,
       Comp, Bairro, cidade AS Cidade, CEP AS Cep, UF, Referencia, obs AS Obs
  FROM Empresa
 WHERE Cod_Empresa = CAST(trim(:PCOD) AS INTEGER);
