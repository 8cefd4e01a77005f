-- database: jov
-- People registry: the person row, its satellites (vote status, social data, dependants,
-- assets), the seed tables behind the person window's lists, and the registry's queries.
--
-- Stored forms:
--  * Nasc and Cadastrado (and Tab_DEP.Nasc_DEP) hold ISO dates "yyyy-MM-dd" or NULL. The
--    queries accept the parameter either as the layer's Param::date/setDate (ISO, NULL for
--    an empty mask) or as the text "dd/MM/yyyy"; an empty text or the empty mask
--    "__/__/____" stores NULL. Read them back with Recordset::dateText.
--  * Yes/no columns are 0/1; telephones, area code, extension and postal code are digit text
--    ('' when not typed); keys of reference rows are numbers or NULL.
--  * Codes never come back: Cod_eleitor is AUTOINCREMENT, so a deleted person's code is never
--    handed to a new person. After SP_Eleitor_Inc the caller takes the new code from the
--    write's lastInsertId and files every satellite under it.
--  * Code parameters may arrive as text (with blanks, as typed in a code box) or as numbers.
--  * Nome_Chave / Apelido_Chave hold jov_chave() of the name / nickname (upper case, no
--    accents) with plain indexes, so prefix searches run on an index range.
--  * Deleting a person removes its vote status, social data, dependants, assets and its
--    automatic agenda entries (ON DELETE CASCADE); its photo lives in foto.mdb.

CREATE TABLE eleitor (
    Cod_eleitor INTEGER PRIMARY KEY AUTOINCREMENT,
    Cadastrado TEXT CHECK (Cadastrado IS NULL OR date(Cadastrado, '+0 days') = Cadastrado),
    Usuario_Cadastro INTEGER,
    Nome TEXT NOT NULL COLLATE PT,
    Nome_Chave TEXT NOT NULL DEFAULT '',
    Apelido TEXT NOT NULL DEFAULT '' COLLATE PT,
    Apelido_Chave TEXT,
    Nasc TEXT CHECK (Nasc IS NULL OR date(Nasc, '+0 days') = Nasc),
    Sexo INTEGER NOT NULL DEFAULT 0,
    Estado_Civil INTEGER,
    "Natural" TEXT NOT NULL DEFAULT '' COLLATE PT,
    CPF TEXT,
    Numero_TIT TEXT NOT NULL DEFAULT '' COLLATE PT,
    Cargo TEXT NOT NULL DEFAULT '' COLLATE PT,
    Email TEXT NOT NULL DEFAULT '' COLLATE PT,
    Obs TEXT NOT NULL DEFAULT '' COLLATE PT,
    Endereco TEXT NOT NULL DEFAULT '' COLLATE PT,
    Num TEXT NOT NULL DEFAULT '' COLLATE PT,
    Comp TEXT NOT NULL DEFAULT '' COLLATE PT,
    Bairro TEXT NOT NULL DEFAULT '' COLLATE PT,
    Cidade TEXT NOT NULL DEFAULT '' COLLATE PT,
    UF TEXT COLLATE PT,
    CEP TEXT NOT NULL DEFAULT '',
    Regiao INTEGER,
    ddd TEXT NOT NULL DEFAULT '',
    Tel TEXT NOT NULL DEFAULT '',
    Cel TEXT NOT NULL DEFAULT '',
    Com TEXT NOT NULL DEFAULT '',
    ramal TEXT NOT NULL DEFAULT '',
    Local_ID INTEGER,
    Placa INTEGER NOT NULL DEFAULT 4,
    Adesivo INTEGER NOT NULL DEFAULT 4,
    quali_1 INTEGER NOT NULL DEFAULT 0,
    quali_2 INTEGER NOT NULL DEFAULT 0,
    quali_3 INTEGER NOT NULL DEFAULT 0,
    quali_4 INTEGER NOT NULL DEFAULT 0,
    Tipo_Quali INTEGER,
    Cabo_eleitoral INTEGER,
    Grau INTEGER,
    Cod_profissao INTEGER,
    Empresa INTEGER,
    Nasc_Atualizado INTEGER NOT NULL DEFAULT 0,
    Profissao_Atualizado INTEGER NOT NULL DEFAULT 0,
    Referencia TEXT COLLATE PT
);

-- Exact-name look-ups and the sorted name list (PT: case-insensitive, accent-aware).
CREATE INDEX eleitor_nome ON eleitor (Nome);
-- Prefix searches over the folded name and nickname.
CREATE INDEX eleitor_nome_chave ON eleitor (Nome_Chave);
CREATE INDEX eleitor_apelido_chave ON eleitor (Apelido_Chave);
-- Type-ahead lists (DISTINCT, sorted) read straight from these.
CREATE INDEX eleitor_cidade ON eleitor (Cidade);
CREATE INDEX eleitor_bairro ON eleitor (Bairro);
CREATE INDEX eleitor_endereco ON eleitor (Endereco);
CREATE INDEX eleitor_natural ON eleitor ("Natural");
-- Links, duplicates and in-use checks.
CREATE INDEX eleitor_cabo ON eleitor (Cabo_eleitoral);
CREATE INDEX eleitor_cpf ON eleitor (CPF);
CREATE INDEX eleitor_cep ON eleitor (CEP);
CREATE INDEX eleitor_profissao ON eleitor (Cod_profissao);
CREATE INDEX eleitor_local ON eleitor (Local_ID);
CREATE INDEX eleitor_regiao ON eleitor (Regiao);
CREATE INDEX eleitor_empresa ON eleitor (Empresa);

-- Vote status: at most one row per person; no row counts as 0 "Em aberto".
CREATE TABLE Tab_Situacao_Voto (
    ID_Eleitor INTEGER PRIMARY KEY REFERENCES eleitor (Cod_eleitor) ON DELETE CASCADE,
    Tipo_VOTO INTEGER NOT NULL DEFAULT 0,
    Obs TEXT NOT NULL DEFAULT '' COLLATE PT
);

-- Social data: at most one row per person; each value as typed.
CREATE TABLE TAB_DADOS_SOCIAIS (
    Cod_eleitor_dep INTEGER PRIMARY KEY REFERENCES eleitor (Cod_eleitor) ON DELETE CASCADE,
    Renda TEXT COLLATE PT,
    Qtd_pessoas TEXT,
    instrucao TEXT COLLATE PT,
    religiao TEXT COLLATE PT,
    esporte TEXT COLLATE PT,
    "Time" TEXT COLLATE PT,
    Hobby TEXT COLLATE PT,
    signo TEXT COLLATE PT,
    doenca TEXT COLLATE PT,
    Remedio TEXT COLLATE PT
);

-- Dependants: any number per person, always rewritten whole.
CREATE TABLE Tab_DEP (
    cod_dep INTEGER PRIMARY KEY AUTOINCREMENT,
    Cod_Eleitor INTEGER NOT NULL REFERENCES eleitor (Cod_eleitor) ON DELETE CASCADE,
    Nome TEXT COLLATE PT,
    grau TEXT COLLATE PT,
    Nasc_DEP TEXT CHECK (Nasc_DEP IS NULL OR date(Nasc_DEP, '+0 days') = Nasc_DEP),
    Atividade TEXT COLLATE PT,
    "Local" TEXT COLLATE PT,
    doenca TEXT COLLATE PT,
    Remedio TEXT COLLATE PT
);
CREATE INDEX Tab_DEP_eleitor ON Tab_DEP (Cod_Eleitor);

-- Assets: any number per person, always rewritten whole.
CREATE TABLE TAB_BENS (
    cod_bem INTEGER PRIMARY KEY AUTOINCREMENT,
    Cod_Eleitor INTEGER NOT NULL REFERENCES eleitor (Cod_eleitor) ON DELETE CASCADE,
    Tipo TEXT COLLATE PT,
    Descricao TEXT COLLATE PT,
    obs TEXT COLLATE PT
);
CREATE INDEX TAB_BENS_eleitor ON TAB_BENS (Cod_Eleitor);

-- States, listed in table order.
CREATE TABLE estado (
    ESTADO TEXT PRIMARY KEY,
    nome TEXT NOT NULL COLLATE PT
);
INSERT INTO estado (ESTADO, nome) VALUES
    ('AC', 'Acre'), ('AL', 'Alagoas'), ('AM', 'Amazonas'), ('AP', 'Amapá'), ('BA', 'Bahia'),
    ('CE', 'Ceará'), ('DF', 'Distrito Federal'), ('ES', 'Espírito Santo'), ('GO', 'Goiás'),
    ('MA', 'Maranhão'), ('MG', 'Minas Gerais'), ('MS', 'Mato Grosso do Sul'), ('MT', 'Mato Grosso'),
    ('PA', 'Pará'), ('PB', 'Paraíba'), ('PE', 'Pernambuco'), ('PI', 'Piauí'), ('PR', 'Paraná'),
    ('RJ', 'Rio de Janeiro'), ('RN', 'Rio Grande do Norte'), ('RO', 'Rondônia'), ('RR', 'Roraima'),
    ('RS', 'Rio Grande do Sul'), ('SC', 'Santa Catarina'), ('SE', 'Sergipe'), ('SP', 'São Paulo'),
    ('TO', 'Tocantins');

-- Civil statuses, listed by Desc_Civil.
CREATE TABLE estado_civil (
    ID INTEGER PRIMARY KEY,
    Desc_Civil TEXT NOT NULL COLLATE PT
);
INSERT INTO estado_civil (ID, Desc_Civil) VALUES
    (1, 'Solteiro(a)'), (2, 'Casado(a)'), (3, 'Separado(a)'), (4, 'Divorciado(a)'),
    (5, 'Viúvo(a)'), (6, 'União estável');


-- query: SP_Eleitor_Inc
INSERT INTO eleitor (
    Cadastrado, Usuario_Cadastro,
    Nome, Nome_Chave, Apelido, Apelido_Chave, Cargo, Sexo, Estado_Civil, Numero_TIT, "Natural", CPF,
    Local_ID, quali_1, quali_2, Tipo_Quali, Regiao, Cabo_eleitoral, Nasc,
    Endereco, Num, Comp, Bairro, Cidade, UF, CEP, Tel, Com, Cel, ddd, ramal,
    Cod_profissao, Empresa, Grau, Email, Placa, Adesivo, Obs)
VALUES (
    CASE WHEN :Pcadastrado GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
         THEN substr(:Pcadastrado, 7, 4) || '-' || substr(:Pcadastrado, 4, 2) || '-' || substr(:Pcadastrado, 1, 2)
         WHEN trim(:Pcadastrado) IN ('', '__/__/____') THEN NULL
         ELSE :Pcadastrado END,
    CAST(NULLIF(trim(:Puser), '') AS INTEGER),
    :Pnome, jov_chave(:Pnome), coalesce(:PApelido, ''), jov_chave(:PApelido), coalesce(:pcargo, ''),
    coalesce(:psexo, 0), :pESTADO_CIVIL, coalesce(:pnumero_tit, ''), coalesce(:pNatural, ''), :pcpf,
    CAST(NULLIF(trim(:plocal), '') AS INTEGER), coalesce(:pquali_1, 0), coalesce(:pquali_2, 0),
    :pTipo_Quali, :pRegiao, CAST(NULLIF(trim(:pCabo_eleitoral), '') AS INTEGER),
    CASE WHEN :PNasc GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
         THEN substr(:PNasc, 7, 4) || '-' || substr(:PNasc, 4, 2) || '-' || substr(:PNasc, 1, 2)
         WHEN trim(:PNasc) IN ('', '__/__/____') THEN NULL
         ELSE :PNasc END,
    coalesce(:PENDERECO, ''), coalesce(:pNum, ''), coalesce(:pComp, ''), coalesce(:PBAIRRO, ''),
    coalesce(:PCIDADE, ''), NULLIF(trim(:pUF), ''), coalesce(:Pcep, ''), coalesce(:pTel, ''),
    coalesce(:pCom, ''), coalesce(:pCel, ''), coalesce(:pddd, ''), coalesce(:pramal, ''),
    :pCod_profissao, :pempresa, :pgrau, coalesce(:PEmail, ''), coalesce(:pplaca, 4),
    coalesce(:padesivo, 4), coalesce(:pObs, ''));

-- query: SP_Eleitor_Alt
UPDATE eleitor SET
    Nome = :Pnome, Nome_Chave = jov_chave(:Pnome),
    Apelido = coalesce(:PApelido, ''), Apelido_Chave = jov_chave(:PApelido),
    Cargo = coalesce(:pcargo, ''), Sexo = coalesce(:psexo, 0), Estado_Civil = :pESTADO_CIVIL,
    Numero_TIT = coalesce(:pnumero_tit, ''), "Natural" = coalesce(:pNatural, ''), CPF = :pcpf,
    Local_ID = CAST(NULLIF(trim(:plocal), '') AS INTEGER),
    quali_1 = coalesce(:pquali_1, 0), quali_2 = coalesce(:pquali_2, 0), Tipo_Quali = :pTipo_Quali,
    Regiao = :pRegiao, Cabo_eleitoral = CAST(NULLIF(trim(:pCabo_eleitoral), '') AS INTEGER),
    Nasc = CASE WHEN :PNasc GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
                THEN substr(:PNasc, 7, 4) || '-' || substr(:PNasc, 4, 2) || '-' || substr(:PNasc, 1, 2)
                WHEN trim(:PNasc) IN ('', '__/__/____') THEN NULL
                ELSE :PNasc END,
    Endereco = coalesce(:PENDERECO, ''), Num = coalesce(:pNum, ''), Comp = coalesce(:pComp, ''),
    Bairro = coalesce(:PBAIRRO, ''), Cidade = coalesce(:PCIDADE, ''), UF = NULLIF(trim(:pUF), ''),
    CEP = coalesce(:Pcep, ''), Tel = coalesce(:pTel, ''), Com = coalesce(:pCom, ''),
    Cel = coalesce(:pCel, ''), ddd = coalesce(:pddd, ''), ramal = coalesce(:pramal, ''),
    Cod_profissao = :pCod_profissao, Empresa = :pempresa, Grau = :pgrau,
    Email = coalesce(:PEmail, ''), Placa = coalesce(:pplaca, 4), Adesivo = coalesce(:padesivo, 4),
    Obs = coalesce(:pObs, '')
WHERE Cod_eleitor = CAST(trim(:pCod_Eleitor) AS INTEGER);

-- query: SP_Eleitor_Consulta_PAR
SELECT Cod_eleitor, Cadastrado, Nome, Apelido, Nasc, Sexo, Estado_Civil, "Natural", CPF, Numero_TIT,
       Cargo, Email, Obs, Endereco, Num, Comp, Bairro, Cidade, UF, CEP, Regiao, ddd, Tel, Cel, Com,
       ramal, Local_ID, Placa, Adesivo, quali_1, quali_2, quali_3, quali_4, Tipo_Quali,
       Cabo_eleitoral, Grau, Cod_profissao, Empresa, Nasc_Atualizado, Profissao_Atualizado,
       Referencia
FROM eleitor WHERE Cod_eleitor = CAST(trim(:pCod_Eleitor) AS INTEGER);

-- query: SP_Eleitor_Consulta_nome
SELECT Cod_eleitor, Nome FROM eleitor WHERE Nome = :Pnome ORDER BY Cod_eleitor;

-- query: SP_LEMBRA_CODIGO_PELO_NOME
SELECT Cod_eleitor FROM eleitor WHERE Nome = :Pnome ORDER BY Cod_eleitor;

-- query: SP_VERIFICA_CPF
SELECT Cod_eleitor, Nome FROM eleitor WHERE CPF = :pcpf ORDER BY Cod_eleitor;

-- query: SP_CONSULTA_VINCULO_CABO_PAR
SELECT Cod_eleitor, Nome FROM eleitor
WHERE Cabo_eleitoral = CAST(trim(:Peleitor) AS INTEGER) ORDER BY Cod_eleitor;

-- query: SP_EXCLUI_ELEITOR
DELETE FROM eleitor WHERE Cod_eleitor = CAST(trim(:Peleitor) AS INTEGER);

-- query: SP_CONTAR_TOTAL_ELEITORES
SELECT count(*) AS contar FROM eleitor;

-- query: SP_LISTA_END_CEP
SELECT Cidade, UF, Endereco, Bairro FROM eleitor WHERE CEP = :P ORDER BY Cod_eleitor;

-- query: sp_estado_civil_p
SELECT ID, Desc_Civil FROM estado_civil WHERE ID = CAST(trim(:PID) AS INTEGER);

-- query: SP_PESQUISA_NOME
-- Prefix searches: every person whose name (nickname) matches the typed text followed by '%',
-- by LIKE, whatever its case and accents, ordered by the folded name (nickname). The user's
-- '%' and '_' keep their LIKE meaning ('%SOUZA' finds by surname); quotes are plain
-- characters. The folded key's index is read over the range of the text before its first
-- wildcard: the whole of a text without one, the whole index for a text that starts with one.
WITH f(k, pre) AS (
    SELECT k, substr(k, 1, min(instr(k || '%', '%'), instr(k || '_', '_')) - 1)
    FROM (SELECT jov_chave(:pNome) AS k))
SELECT * FROM eleitor
WHERE Nome_Chave >= (SELECT pre FROM f) AND Nome_Chave < (SELECT pre FROM f) || char(1114111)
  AND Nome_Chave LIKE (SELECT k FROM f) || '%'
ORDER BY Nome_Chave, Cod_eleitor;

-- query: SP_PESQUISA_APELIDO
WITH f(k, pre) AS (
    SELECT k, substr(k, 1, min(instr(k || '%', '%'), instr(k || '_', '_')) - 1)
    FROM (SELECT jov_chave(:pApelido) AS k))
SELECT * FROM eleitor
WHERE Apelido_Chave >= (SELECT pre FROM f) AND Apelido_Chave < (SELECT pre FROM f) || char(1114111)
  AND Apelido_Chave LIKE (SELECT k FROM f) || '%'
ORDER BY Apelido_Chave, Cod_eleitor;

-- query: SP_LISTA_NOMES
-- Type-ahead lists of the main window: distinct values, sorted, empty texts left out.
SELECT DISTINCT Nome FROM eleitor ORDER BY Nome;

-- query: SP_LISTA_CIDADES
SELECT DISTINCT Cidade FROM eleitor WHERE Cidade > '' ORDER BY Cidade;

-- query: SP_LISTA_BAIRROS
SELECT DISTINCT Bairro FROM eleitor WHERE Bairro > '' ORDER BY Bairro;

-- query: SP_LISTA_ENDERECOS
SELECT DISTINCT Endereco FROM eleitor WHERE Endereco > '' ORDER BY Endereco;

-- query: SP_LISTA_NATURALIDADES
SELECT DISTINCT "Natural" FROM eleitor WHERE "Natural" > '' ORDER BY "Natural";

-- query: SP_LISTA_SIT_VOTO
SELECT v.ID_Eleitor, v.Tipo_VOTO, e.Nome, v.Obs
FROM Tab_Situacao_Voto v JOIN eleitor e ON e.Cod_eleitor = v.ID_Eleitor
WHERE v.ID_Eleitor = CAST(trim(:pId_Eleitor) AS INTEGER);

-- query: SP_Incert_SIT_VOTO
INSERT INTO Tab_Situacao_Voto (ID_Eleitor, Tipo_VOTO, Obs)
VALUES (CAST(trim(:PID) AS INTEGER), coalesce(:ptipo_voto, 0), coalesce(:pObs, ''));

-- query: SP_Update_SIT_VOTO
UPDATE Tab_Situacao_Voto SET Tipo_VOTO = coalesce(:ptipo_voto, 0), Obs = coalesce(:pObs, '')
WHERE ID_Eleitor = CAST(trim(:PID) AS INTEGER);

-- query: SP_EXCLUI_SIT_VOTO
DELETE FROM Tab_Situacao_Voto WHERE ID_Eleitor = CAST(trim(:pId_Eleitor) AS INTEGER);

-- query: SP_LISTA_DADOS_SOCIAS_P
SELECT Cod_eleitor_dep, Renda, Qtd_pessoas, instrucao, religiao, esporte, "Time", signo, Hobby,
       doenca, Remedio
FROM TAB_DADOS_SOCIAIS WHERE Cod_eleitor_dep = CAST(trim(:pCod_eleitor_dep) AS INTEGER);

-- query: SP_INSERT_DADOS_SOCIAIS
INSERT INTO TAB_DADOS_SOCIAIS (Cod_eleitor_dep, Renda, Qtd_pessoas, instrucao, religiao, signo,
                               esporte, "Time", Hobby, doenca, Remedio)
VALUES (CAST(trim(:pCod_eleitor_dep) AS INTEGER), :pRenda, :pQtd_Pessoas, :pInstrucao, :pReligiao,
        :pSigno, :pEsporte, :pTime, :pHobby, :pdoenca, :premedio);

-- query: SP_UPDATE_DADOS_SOCIAIS
UPDATE TAB_DADOS_SOCIAIS SET Renda = :pRenda, Qtd_pessoas = :pQtd_Pessoas, instrucao = :pInstrucao,
       religiao = :pReligiao, signo = :pSigno, esporte = :pEsporte, "Time" = :pTime,
       Hobby = :pHobby, doenca = :pdoenca, Remedio = :premedio
WHERE Cod_eleitor_dep = CAST(trim(:pCod_eleitor_dep) AS INTEGER);

-- query: SP_LISTA_DEPS
-- The list comes back in the order of the grid it was written from (the save inserts the
-- last grid row first).
SELECT cod_dep, Nome, grau, Nasc_DEP, Atividade, "Local", doenca, Remedio
FROM Tab_DEP WHERE Cod_Eleitor = CAST(trim(:pCod_Eleitor) AS INTEGER) ORDER BY cod_dep DESC;

-- query: SP_EXC_DEP
DELETE FROM Tab_DEP WHERE Cod_Eleitor = CAST(trim(:pCod_Eleitor) AS INTEGER);

-- query: SP_INSERT_DEP
INSERT INTO Tab_DEP (Cod_Eleitor, Nome, grau, Nasc_DEP, Atividade, "Local", doenca, Remedio)
VALUES (CAST(trim(:pCod_Eleitor) AS INTEGER), :Pnome, :pgrau,
        CASE WHEN :PNasc GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'
             THEN substr(:PNasc, 7, 4) || '-' || substr(:PNasc, 4, 2) || '-' || substr(:PNasc, 1, 2)
             WHEN trim(:PNasc) IN ('', '__/__/____') THEN NULL
             ELSE :PNasc END,
        :PAtividade, :plocal, :pdoenca, :premedio);

-- query: SP_LISTA_Bens_COD
SELECT cod_bem, Tipo, Descricao, obs
FROM TAB_BENS WHERE Cod_Eleitor = CAST(trim(:pCod_Eleitor) AS INTEGER) ORDER BY cod_bem DESC;

-- query: SP_EXC_BENS
DELETE FROM TAB_BENS WHERE Cod_Eleitor = CAST(trim(:pCod_Eleitor) AS INTEGER);

-- query: SP_INSERT_BENS
INSERT INTO TAB_BENS (Cod_Eleitor, Tipo, Descricao, obs)
VALUES (CAST(trim(:pCod_Eleitor) AS INTEGER), :Ptipo, :PDescricao, :pObs);

-- query: SP_Exclui_NASC_MARCADO
-- The automatic agenda entries carry the person's code (Agenda.Cod_eleitor) and are found by
-- it, never by name, so a namesake keeps its own entries. Birthday entries have event type 1,
-- profession-day entries event type 2. The person's birthday entry goes whatever day it
-- stands on now (it may have been moved in the entry window).
DELETE FROM Agenda
WHERE Cod_eleitor = CAST(trim(:Pcod) AS INTEGER) AND Evento_ID = 1;

-- query: SP_Atualiza_NASC_desmarca
UPDATE eleitor SET Nasc_Atualizado = 0 WHERE Cod_eleitor = CAST(trim(:Pcod) AS INTEGER);

-- query: SP_Atualiza_Prof_desmarca
UPDATE eleitor SET Profissao_Atualizado = 0 WHERE Cod_eleitor = CAST(trim(:Pcod) AS INTEGER);

-- query: SP_EXCLUI_AGENDA
DELETE FROM Agenda WHERE Cod_eleitor = CAST(trim(:Pcod) AS INTEGER) AND Evento_ID = 2;
