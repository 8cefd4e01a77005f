-- database: jov
-- Contacts made with people: the subject, the solution, the sector or person it was passed
-- to and whether it is still pending.
--
--  * Id_Eleitor keeps the person's code without a foreign key: deleting a person leaves the
--    person's contacts in place (they list without a name).
--  * Data holds an ISO date "yyyy-MM-dd" (the queries accept "dd/MM/yyyy" too).
--  * Enc_PARA is the sector's key, 0 when the contact was passed to nobody; OPT the contact
--    type's key. The reference editors refuse to delete a type or a sector still in use.
--  * Executado: 1 resolved, 0 pending.

CREATE TABLE Relacao (
    Id_Contato INTEGER PRIMARY KEY AUTOINCREMENT,
    Id_Eleitor INTEGER NOT NULL,
    Data TEXT CHECK (Data IS NULL OR date(Data, '+0 days') = Data),
    OPT INTEGER,
    Assunto TEXT NOT NULL DEFAULT '' COLLATE PT,
    Solucao TEXT NOT NULL DEFAULT '' COLLATE PT,
    Enc_PARA INTEGER NOT NULL DEFAULT 0,
    Executado INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX Relacao_eleitor ON Relacao (Id_Eleitor, Data);
CREATE INDEX Relacao_executado ON Relacao (Executado, Data);
CREATE INDEX Relacao_opt ON Relacao (OPT);
CREATE INDEX Relacao_enc ON Relacao (Enc_PARA);

-- query: SP_Consulta_Relac
-- One person's contacts, newest first.
SELECT r.Id_Contato, r.Executado AS executado, r.Data, s.descr_sr, t.Descr
  FROM Relacao r
  LEFT JOIN TAB_Setor s ON s.id_sr = r.Enc_PARA
  LEFT JOIN TAB_SIT_CONTATO t ON t.id = r.OPT
 WHERE r.Id_Eleitor = CAST(trim(:pId_Eleitor) AS INTEGER)
 ORDER BY r.Data DESC, r.Id_Contato DESC;

-- query: SP_Consulta_Relac_Pendencias
-- Every pending contact, oldest first (a contact whose person was deleted lists without name).
SELECT r.Id_Contato, r.Id_Eleitor AS Id_eleitor, r.Data, e.Nome AS nome, s.descr_sr, s.Responsavel_sr, t.Descr
  FROM Relacao r
  LEFT JOIN eleitor e ON e.Cod_eleitor = r.Id_Eleitor
  LEFT JOIN TAB_Setor s ON s.id_sr = r.Enc_PARA
  LEFT JOIN TAB_SIT_CONTATO t ON t.id = r.OPT
 WHERE r.Executado = 0
 ORDER BY r.Data, r.Id_Contato;

-- query: SP_Consulta_Relac_Pendencias_Executadas
-- Every resolved contact, newest first.
SELECT r.Id_Contato, r.Id_Eleitor AS Id_eleitor, r.Data, e.Nome AS nome, s.descr_sr, s.Responsavel_sr, t.Descr
  FROM Relacao r
  LEFT JOIN eleitor e ON e.Cod_eleitor = r.Id_Eleitor
  LEFT JOIN TAB_Setor s ON s.id_sr = r.Enc_PARA
  LEFT JOIN TAB_SIT_CONTATO t ON t.id = r.OPT
 WHERE r.Executado <> 0
 ORDER BY r.Data DESC, r.Id_Contato DESC;

-- query: SP_LISTA_CONTATOS_ID
-- One contact, with its type and sector keys so the window selects its lists by key.
SELECT r.Id_Contato, r.Data, t.Descr, r.Assunto, r.Id_Eleitor AS Id_eleitor, e.Nome AS nome,
       r.Solucao AS solucao, s.Responsavel_sr, s.descr_sr, r.Executado AS executado, r.OPT, r.Enc_PARA
  FROM Relacao r
  LEFT JOIN eleitor e ON e.Cod_eleitor = r.Id_Eleitor
  LEFT JOIN TAB_Setor s ON s.id_sr = r.Enc_PARA
  LEFT JOIN TAB_SIT_CONTATO t ON t.id = r.OPT
 WHERE r.Id_Contato = CAST(trim(:PID) AS INTEGER);

-- query: SP_Insert_Contatos
INSERT INTO Relacao (Id_Eleitor, Data, OPT, Assunto, Enc_PARA, Solucao, Executado)
VALUES (CAST(trim(:pId_Eleitor) AS INTEGER),
        CASE WHEN :Pdata GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
             THEN substr(:Pdata, 7, 4) || '-' || substr(:Pdata, 4, 2) || '-' || substr(:Pdata, 1, 2)
             WHEN trim(:Pdata) IN ('', '__/__/____') THEN NULL
             ELSE :Pdata END,
        CAST(NULLIF(trim(:Popt), '') AS INTEGER), coalesce(:pAssunto, ''),
        coalesce(CAST(NULLIF(trim(:pEnc_PARA), '') AS INTEGER), 0), coalesce(:psolucao, ''),
        CASE WHEN coalesce(:pexecutado, 0) <> 0 THEN 1 ELSE 0 END);

-- query: SP_ATUALIZA_Contatos
UPDATE Relacao SET
    Id_Eleitor = CAST(trim(:pId_Eleitor) AS INTEGER),
    Data = CASE WHEN :Pdata GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
                THEN substr(:Pdata, 7, 4) || '-' || substr(:Pdata, 4, 2) || '-' || substr(:Pdata, 1, 2)
                WHEN trim(:Pdata) IN ('', '__/__/____') THEN NULL
                ELSE :Pdata END,
    OPT = CAST(NULLIF(trim(:Popt), '') AS INTEGER),
    Assunto = coalesce(:pAssunto, ''),
    Enc_PARA = coalesce(CAST(NULLIF(trim(:pEnc_PARA), '') AS INTEGER), 0),
    Solucao = coalesce(:psolucao, ''),
    Executado = CASE WHEN coalesce(:pexecutado, 0) <> 0 THEN 1 ELSE 0 END
WHERE Id_Contato = CAST(trim(:pId_Contato) AS INTEGER);

-- query: SP_EXCLUI_CONTATO
DELETE FROM Relacao WHERE Id_Contato = CAST(trim(:PID) AS INTEGER);

-- query: Rel_Contatos
-- The contacts report (command Teste_1_Grouping, layout Dr_Contatos). Every parameter is text,
-- "9999999999" meaning all: the person's code, the contact type, the status ("-1" resolved,
-- "0" pending) and the sector ("0": the contacts passed to nobody). A contact of a person
-- deleted since lists without the person's data.
SELECT e.Cod_eleitor, e.Nome, e.Apelido, e.Nasc, e.Nasc_Atualizado, e.Grau, e.Numero_TIT, e.Cabo_eleitoral,
       e.Email, e.Endereco, e.Num, e.Comp, e.Bairro, e.Cidade, e.CEP AS Cep, e.Cod_profissao AS Cod_Profissao,
       e.Profissao_Atualizado, e.Empresa, e.Tel, e.Cel, e.Com, e.ddd AS DDD, e.Obs AS "Eleitor.Obs", e.Placa,
       e.Adesivo, e.Sexo, e.Estado_Civil, e.CPF, e."Natural", e.quali_1, e.quali_2, e.Tipo_Quali, e.Local_ID,
       e.Cadastrado, e.UF, g.grau_desc AS Grau_Desc, v.Nome AS Vinc, v.Cod_eleitor AS Cod_Vinc, lv.Secao, lv.Zona,
       lv.LOCAL_VOTACAO AS Local_votacao, ta."Desc" AS "Tab_Traducao_Adesivo.Desc",
       tp."Desc" AS "Tab_Traducao_Placa.Desc", coalesce(sv.Tipo_VOTO, 0) AS Tipo_VOTO,
       tv."Desc" AS "Tab_Traducao_VOTO.Desc", sv.Obs AS "Tab_Situacao_Voto.Obs",
       r.Id_Contato, r.Id_Eleitor, r.Data, r.OPT, r.Executado, r.Assunto, r.Solucao, r.Enc_PARA,
       t.Descr AS "TAB_SIT_CONTATO.Descr", CASE WHEN r.Executado <> 0 THEN 'OK' ELSE 'PENDENTE' END AS Resolvido,
       tq.Descr AS "TAB_QUALIFICACAO.Descr", s.descr_sr AS Descr_sr, s.Responsavel_sr
  FROM Relacao r
  LEFT JOIN eleitor e ON e.Cod_eleitor = r.Id_Eleitor
  LEFT JOIN grau_parentesco g ON g.grau_id = e.Grau
  LEFT JOIN eleitor v ON v.Cod_eleitor = e.Cabo_eleitoral
  LEFT JOIN TAB_LOCAL_VOTACAO lv ON lv.ID_LOCAL_VOTACAO = e.Local_ID
  LEFT JOIN Tab_Traducao_Adesivo ta ON ta.Cod = e.Adesivo
  LEFT JOIN Tab_Traducao_Placa tp ON tp.Cod = e.Placa
  LEFT JOIN Tab_Situacao_Voto sv ON sv.ID_Eleitor = e.Cod_eleitor
  LEFT JOIN Tab_Traducao_VOTO tv ON tv.Cod = coalesce(sv.Tipo_VOTO, 0)
  LEFT JOIN TAB_SIT_CONTATO t ON t.id = r.OPT
  LEFT JOIN TAB_QUALIFICACAO tq ON tq.id = e.Tipo_Quali
  LEFT JOIN TAB_Setor s ON s.id_sr = r.Enc_PARA
 WHERE (trim(:pcod) = '9999999999' OR r.Id_Eleitor = CAST(trim(:pcod) AS INTEGER))
   AND (trim(:popt) = '9999999999' OR r.OPT = CAST(trim(:popt) AS INTEGER))
   AND (trim(:pExecutado) = '9999999999' OR (r.Executado <> 0) = (CAST(trim(:pExecutado) AS INTEGER) <> 0))
   AND (trim(:pEnc_PARA) = '9999999999' OR r.Enc_PARA = CAST(trim(:pEnc_PARA) AS INTEGER))
 ORDER BY e.Nome, r.Id_Eleitor, r.Data, r.Id_Contato;

-- query: Rel_Contatos_CABO
-- The contacts of the people linked to one worker (command Teste_2_Grouping, layout
-- Dr_Relacao), with the worker's nickname; parameters as Rel_Contatos without the sector.
SELECT e.Cod_eleitor, e.Nome, e.Apelido, e.Nasc, e.Nasc_Atualizado, e.Grau, e.Numero_TIT, e.Cabo_eleitoral,
       e.Email, e.Endereco, e.Num, e.Comp, e.Bairro, e.Cidade, e.CEP AS Cep, e.Cod_profissao AS Cod_Profissao,
       e.Profissao_Atualizado, e.Empresa, e.Tel, e.Cel, e.Com, e.ddd AS DDD, e.Obs AS "Eleitor.Obs", e.Placa,
       e.Adesivo, e.Sexo, e.Estado_Civil, e.CPF, e."Natural", e.quali_1, e.quali_2, e.Tipo_Quali, e.Local_ID,
       e.Cadastrado, e.UF, g.grau_desc AS Grau_Desc, v.Nome AS Vinc, v.Cod_eleitor AS Cod_Vinc, lv.Secao, lv.Zona,
       lv.LOCAL_VOTACAO AS Local_votacao, ta."Desc" AS "Tab_Traducao_Adesivo.Desc",
       tp."Desc" AS "Tab_Traducao_Placa.Desc", coalesce(sv.Tipo_VOTO, 0) AS Tipo_VOTO,
       tv."Desc" AS "Tab_Traducao_VOTO.Desc", sv.Obs AS "Tab_Situacao_Voto.Obs",
       r.Id_Contato, r.Id_Eleitor, r.Data, r.OPT, r.Executado, r.Assunto, r.Solucao, r.Enc_PARA,
       t.Descr AS "TAB_SIT_CONTATO.Descr", CASE WHEN r.Executado <> 0 THEN 'OK' ELSE 'PENDENTE' END AS Resolvido,
       v.Apelido AS VINC_APELIDO, tq.Descr AS "TAB_QUALIFICACAO.Descr", s.descr_sr AS Descr_sr, s.Responsavel_sr
  FROM Relacao r
  LEFT JOIN eleitor e ON e.Cod_eleitor = r.Id_Eleitor
  LEFT JOIN grau_parentesco g ON g.grau_id = e.Grau
  LEFT JOIN eleitor v ON v.Cod_eleitor = e.Cabo_eleitoral
  LEFT JOIN TAB_LOCAL_VOTACAO lv ON lv.ID_LOCAL_VOTACAO = e.Local_ID
  LEFT JOIN Tab_Traducao_Adesivo ta ON ta.Cod = e.Adesivo
  LEFT JOIN Tab_Traducao_Placa tp ON tp.Cod = e.Placa
  LEFT JOIN Tab_Situacao_Voto sv ON sv.ID_Eleitor = e.Cod_eleitor
  LEFT JOIN Tab_Traducao_VOTO tv ON tv.Cod = coalesce(sv.Tipo_VOTO, 0)
  LEFT JOIN TAB_SIT_CONTATO t ON t.id = r.OPT
  LEFT JOIN TAB_QUALIFICACAO tq ON tq.id = e.Tipo_Quali
  LEFT JOIN TAB_Setor s ON s.id_sr = r.Enc_PARA
 WHERE (trim(:pcod) = '9999999999' OR e.Cabo_eleitoral = CAST(trim(:pcod) AS INTEGER))
   AND (trim(:popt) = '9999999999' OR r.OPT = CAST(trim(:popt) AS INTEGER))
   AND (trim(:pExecutado) = '9999999999' OR (r.Executado <> 0) = (CAST(trim(:pExecutado) AS INTEGER) <> 0))
 ORDER BY e.Nome, r.Id_Eleitor, r.Data, r.Id_Contato;
