-- database: jov
-- Reference tables: the code-and-description lists behind the drop-down lists of the
-- other windows, the voting places and the companies. Keys are assigned by the database.
-- Texts that are compared or sorted use the collation PT.

CREATE TABLE grau_parentesco (
    grau_id INTEGER PRIMARY KEY AUTOINCREMENT,
    grau_desc TEXT COLLATE PT
);

CREATE TABLE TAB_TIPO_BEM (
    Cod_Tipo_bem INTEGER PRIMARY KEY AUTOINCREMENT,
    DESCRICAO TEXT COLLATE PT
);

CREATE TABLE TAB_QUALIFICACAO (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    Descr TEXT COLLATE PT
);
INSERT INTO TAB_QUALIFICACAO (id, Descr) VALUES (1, 'Eleitor');
INSERT INTO TAB_QUALIFICACAO (id, Descr) VALUES (2, 'Liderança');

CREATE TABLE TAB_SIT_CONTATO (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    Descr TEXT COLLATE PT
);
INSERT INTO TAB_SIT_CONTATO (id, Descr) VALUES (1, 'Telefonema');
INSERT INTO TAB_SIT_CONTATO (id, Descr) VALUES (2, 'Visita');

-- Event types 1 and 2 recur every year in the agenda (birthdays, profession days).
CREATE TABLE tipo_evento (
    Id_Evento INTEGER PRIMARY KEY AUTOINCREMENT,
    Desc_evento TEXT COLLATE PT
);
INSERT INTO tipo_evento (Id_Evento, Desc_evento) VALUES (1, 'Aniversário');
INSERT INTO tipo_evento (Id_Evento, Desc_evento) VALUES (2, 'Data comemorativa');

CREATE TABLE TAB_Setor (
    id_sr INTEGER PRIMARY KEY AUTOINCREMENT,
    descr_sr TEXT COLLATE PT,
    Responsavel_sr TEXT COLLATE PT
);
INSERT INTO TAB_Setor (id_sr, descr_sr, Responsavel_sr) VALUES (1, 'Gabinete', 'Coordenação');
INSERT INTO TAB_Setor (id_sr, descr_sr, Responsavel_sr) VALUES (2, 'Assessoria', 'Assessor');

CREATE TABLE tipo_despesa (
    id_despesa INTEGER PRIMARY KEY AUTOINCREMENT,
    desc_despesa TEXT COLLATE PT
);

CREATE TABLE tipo_documento (
    id_doc INTEGER PRIMARY KEY AUTOINCREMENT,
    desc_doc TEXT COLLATE PT
);

CREATE TABLE tipo_pagto (
    id_pagto INTEGER PRIMARY KEY AUTOINCREMENT,
    desc_pagto TEXT COLLATE PT
);

CREATE TABLE tab_Regiao (
    Cod_REGIAO INTEGER PRIMARY KEY AUTOINCREMENT,
    SIGLA TEXT COLLATE PT,
    descr_regiao TEXT COLLATE PT
);

-- data_com: the day of the profession as "DD/MM", or NULL.
CREATE TABLE profissao (
    Cod_profissao INTEGER PRIMARY KEY AUTOINCREMENT,
    desc_profissao TEXT COLLATE PT,
    data_com TEXT CHECK (data_com IS NULL OR data_com GLOB '[0-3][0-9]/[01][0-9]')
);

CREATE TABLE Datas_Comemorativas (
    Cod_profissao INTEGER PRIMARY KEY AUTOINCREMENT,
    desc_profissao TEXT COLLATE PT,
    data_com TEXT CHECK (data_com IS NULL OR data_com GLOB '[0-3][0-9]/[01][0-9]')
);

CREATE TABLE categoria (
    Cod_cat INTEGER PRIMARY KEY AUTOINCREMENT,
    DESCRICAO TEXT COLLATE PT
);

-- Units of measure: no window edits them; the rows ship with the database.
CREATE TABLE UNIDADE (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    unidade TEXT NOT NULL COLLATE PT UNIQUE
);
INSERT INTO UNIDADE (unidade) VALUES ('UN');
INSERT INTO UNIDADE (unidade) VALUES ('CX');
INSERT INTO UNIDADE (unidade) VALUES ('PC');
INSERT INTO UNIDADE (unidade) VALUES ('PCT');
INSERT INTO UNIDADE (unidade) VALUES ('KG');
INSERT INTO UNIDADE (unidade) VALUES ('LT');
INSERT INTO UNIDADE (unidade) VALUES ('MT');
INSERT INTO UNIDADE (unidade) VALUES ('RL');
INSERT INTO UNIDADE (unidade) VALUES ('RESMA');

-- Zone and section are whole numbers (shown as "0000"); either may be missing.
CREATE TABLE TAB_LOCAL_VOTACAO (
    ID_LOCAL_VOTACAO INTEGER PRIMARY KEY AUTOINCREMENT,
    Zona INTEGER CHECK (Zona IS NULL OR (typeof(Zona) = 'integer' AND Zona BETWEEN 0 AND 9999)),
    Secao INTEGER CHECK (Secao IS NULL OR (typeof(Secao) = 'integer' AND Secao BETWEEN 0 AND 9999)),
    LOCAL_VOTACAO TEXT COLLATE PT
);
CREATE INDEX TAB_LOCAL_VOTACAO_zona_secao ON TAB_LOCAL_VOTACAO (Zona, Secao);

-- Companies and organisations. Telephones and the postal code as digit text (a telephone
-- keeps the prompt "_" in a position left open); CNPJ with its punctuation or NULL;
-- UF the state's letters, a single blank, or NULL.
CREATE TABLE Empresa (
    Cod_Empresa INTEGER PRIMARY KEY AUTOINCREMENT,
    desc_Empresa TEXT COLLATE PT,
    Tipo TEXT COLLATE PT,
    N_Func TEXT,
    Contato TEXT COLLATE PT,
    cargo TEXT COLLATE PT,
    EMAIL TEXT,
    Site TEXT,
    CNPJ TEXT,
    tel TEXT NOT NULL DEFAULT '',
    cel TEXT NOT NULL DEFAULT '',
    com TEXT NOT NULL DEFAULT '',
    ddd TEXT NOT NULL DEFAULT '',
    ramal TEXT NOT NULL DEFAULT '',
    Endereco TEXT COLLATE PT,
    Num TEXT,
    Comp TEXT,
    Bairro TEXT COLLATE PT,
    cidade TEXT COLLATE PT,
    Referencia TEXT,
    UF TEXT,
    CEP TEXT NOT NULL DEFAULT '',
    obs TEXT
);

-- query: SP_Grau_Parentesco
SELECT grau_id, grau_desc FROM grau_parentesco ORDER BY grau_id;
-- query: SP_Grau_Parentesco_P
SELECT grau_id, grau_desc FROM grau_parentesco WHERE grau_id = CAST(trim(:pgrau_id) AS INTEGER);
-- query: SP_INSERT_GRAU
INSERT INTO grau_parentesco (grau_desc) VALUES (:pgrau_Desc);
-- query: SP_atualiza_GRAU
UPDATE grau_parentesco SET grau_desc = :pgrau_Desc WHERE grau_id = CAST(trim(:pgrau_id) AS INTEGER);
-- query: SP_EXCLUI_grau
DELETE FROM grau_parentesco WHERE grau_id = CAST(trim(:pgrau_id) AS INTEGER);

-- query: SP_LISTA_TIPO_BEM
SELECT Cod_Tipo_bem, DESCRICAO FROM TAB_TIPO_BEM ORDER BY Cod_Tipo_bem;
-- query: SP_lISTA_TIPO_bem_P
SELECT Cod_Tipo_bem, DESCRICAO FROM TAB_TIPO_BEM WHERE Cod_Tipo_bem = CAST(trim(:pgrau_id) AS INTEGER);
-- query: sp_INSERT_TIPO_BEM
INSERT INTO TAB_TIPO_BEM (DESCRICAO) VALUES (:PDescricao);
-- query: SP_aTUALIZA_TIPO_BEM
UPDATE TAB_TIPO_BEM SET DESCRICAO = :PDescricao WHERE Cod_Tipo_bem = CAST(trim(:pgrau_id) AS INTEGER);
-- query: sp_exclui_tipo_bem
DELETE FROM TAB_TIPO_BEM WHERE Cod_Tipo_bem = CAST(trim(:pgrau_id) AS INTEGER);

-- query: SP_Tipos_QUALIDADE
SELECT id, Descr FROM TAB_QUALIFICACAO ORDER BY id;
-- query: SP_Tipo_Qualidade_P
SELECT id, Descr FROM TAB_QUALIFICACAO WHERE id = CAST(trim(:PID) AS INTEGER);
-- query: SP_Insert_Qualificacao
INSERT INTO TAB_QUALIFICACAO (Descr) VALUES (:pDescricao_contato);
-- query: sp_Atualiza_Qualidade
UPDATE TAB_QUALIFICACAO SET Descr = :pDescricao_contato WHERE id = CAST(trim(:PID) AS INTEGER);
-- query: SP_EXCLUI_Qualificacao
DELETE FROM TAB_QUALIFICACAO WHERE id = CAST(trim(:PID) AS INTEGER) AND id > 2;

-- query: sp_TIPOS_CONTATOS
SELECT id, Descr FROM TAB_SIT_CONTATO ORDER BY id;
-- query: SP_Tipo_Contato_P
SELECT id, Descr FROM TAB_SIT_CONTATO WHERE id = CAST(trim(:PID) AS INTEGER);
-- query: SP_Insert_Tipo_Contatos
INSERT INTO TAB_SIT_CONTATO (Descr) VALUES (:pDescricao_contato);
-- query: sp_Atualiza_Tipo_Contatos
UPDATE TAB_SIT_CONTATO SET Descr = :pDescricao_contato WHERE id = CAST(trim(:PID) AS INTEGER);
-- query: SP_EXCLUI_TIPO_Contato
DELETE FROM TAB_SIT_CONTATO WHERE id = CAST(trim(:PID) AS INTEGER) AND id > 2;
-- query: SP_Consulta_Tipo_contato_ID
-- A contact type is in use while a contact has it.
SELECT Id_Contato FROM Relacao WHERE OPT = CAST(trim(:PID) AS INTEGER) LIMIT 1;

-- query: SP_Lista_Tipo_Evento
SELECT Id_Evento, Desc_evento FROM tipo_evento ORDER BY Id_Evento;
-- query: SP_Tipo_evento_P
SELECT Id_Evento, Desc_evento FROM tipo_evento WHERE Id_Evento = CAST(trim(:PID) AS INTEGER);
-- query: SP_Consulta_Tipo_Evento_PAR
SELECT Id_Evento, Desc_evento FROM tipo_evento WHERE Id_Evento = CAST(trim(:PID_evento) AS INTEGER);
-- query: SP_Insert_Tipo_Evento
INSERT INTO tipo_evento (Desc_evento) VALUES (:pDesc_Evento);
-- query: SP_Update_Tipo_Evento
UPDATE tipo_evento SET Desc_evento = :pDesc_Evento WHERE Id_Evento = CAST(trim(:PID_evento) AS INTEGER);
-- query: SP_EXCLUI_evento
DELETE FROM tipo_evento WHERE Id_Evento = CAST(trim(:Evento_ID) AS INTEGER) AND Id_Evento > 2;
-- query: SP_Consulta_Evento_ID
-- An event type is in use while an agenda entry has it.
SELECT id FROM Agenda WHERE Evento_ID = CAST(trim(:pEvento_ID) AS INTEGER) LIMIT 1;

-- query: SP_LISTA_SETOR
SELECT id_sr, descr_sr, Responsavel_sr FROM TAB_Setor ORDER BY id_sr;
-- query: SP_TAB_Setor_P
SELECT id_sr, descr_sr, Responsavel_sr FROM TAB_Setor WHERE id_sr = CAST(trim(:PID_sr) AS INTEGER);
-- query: SP_INSERT_TAB_SETOR
INSERT INTO TAB_Setor (descr_sr, Responsavel_sr) VALUES (:pDescricao_sr, :presponsavel_sr);
-- query: sp_Atualiza_TAB_SETOR
UPDATE TAB_Setor SET descr_sr = :pDescricao_sr, Responsavel_sr = :presponsavel_sr
 WHERE id_sr = CAST(trim(:PID_sr) AS INTEGER);
-- query: SP_EXCLUI_SETOR
DELETE FROM TAB_Setor WHERE id_sr = CAST(trim(:PID_sr) AS INTEGER) AND id_sr > 2;
-- query: SP_LISTA_SETOR_ID
-- A sector is in use while a contact was passed to it.
SELECT Id_Contato FROM Relacao WHERE Enc_PARA = CAST(trim(:PID_sr) AS INTEGER) LIMIT 1;

-- query: SP_Tipo_DESPESA
SELECT id_despesa, desc_despesa FROM tipo_despesa ORDER BY id_despesa;
-- query: SP_LISTA_DESPESA_P
SELECT id_despesa, desc_despesa FROM tipo_despesa WHERE id_despesa = CAST(trim(:pid_despesa) AS INTEGER);
-- query: SP_INSERT_DESPESA
INSERT INTO tipo_despesa (desc_despesa) VALUES (:pDesc_despesa);
-- query: SP_ATUALIZA_DESPESA
UPDATE tipo_despesa SET desc_despesa = :pDesc_despesa WHERE id_despesa = CAST(trim(:pid_despesa) AS INTEGER);
-- query: SP_EXCLUI_TIPO_desp
DELETE FROM tipo_despesa WHERE id_despesa = CAST(trim(:PID) AS INTEGER);
-- query: SP_CONSULTA_SE_EXISTE_TIPO_desp
-- The financial entries refer to these types by key; any row means the type is in use.
SELECT id FROM financeiro WHERE Tipo_DESP = CAST(trim(:PID) AS INTEGER) LIMIT 1;

-- query: SP_lista_documentos
SELECT id_doc, desc_doc FROM tipo_documento ORDER BY id_doc;
-- query: SP_LISTA_documentos_P
SELECT id_doc, desc_doc FROM tipo_documento WHERE id_doc = CAST(trim(:pid_doc) AS INTEGER);
-- query: SP_INSERT_documento
INSERT INTO tipo_documento (desc_doc) VALUES (:pDesc_doc);
-- query: SP_ATUALIZA_documento
UPDATE tipo_documento SET desc_doc = :pDesc_doc WHERE id_doc = CAST(trim(:pid_doc) AS INTEGER);
-- query: SP_EXCLUI_TIPO_documento
DELETE FROM tipo_documento WHERE id_doc = CAST(trim(:PID) AS INTEGER);
-- query: SP_CONSULTA_SE_EXISTE_TIPO_doc
SELECT id FROM financeiro WHERE tipo_doc = CAST(trim(:PID) AS INTEGER) LIMIT 1;

-- query: SP_Lista_tipo_pagtos
SELECT id_pagto, desc_pagto FROM tipo_pagto ORDER BY id_pagto;
-- query: SP_LISTA_Tipo_Pagtos_P
SELECT id_pagto, desc_pagto FROM tipo_pagto WHERE id_pagto = CAST(trim(:pid_pagto) AS INTEGER);
-- query: SP_INSERT_pagamentos
INSERT INTO tipo_pagto (desc_pagto) VALUES (:pdesc_pagto);
-- query: SP_atualiza_pagamentos
UPDATE tipo_pagto SET desc_pagto = :pdesc_pagto WHERE id_pagto = CAST(trim(:pid_pagto) AS INTEGER);
-- query: SP_EXCLUI_TIPO_pagto
DELETE FROM tipo_pagto WHERE id_pagto = CAST(trim(:PID) AS INTEGER);
-- query: SP_CONSULTA_SE_EXISTE_TIPO_pagto
SELECT id FROM financeiro WHERE tipo_pagto = CAST(trim(:PID) AS INTEGER) LIMIT 1;

-- query: SP_Select_regiao
SELECT Cod_REGIAO, SIGLA, descr_regiao FROM tab_Regiao ORDER BY Cod_REGIAO;
-- query: SP_Select_regiao_p
SELECT Cod_REGIAO, SIGLA, descr_regiao FROM tab_Regiao WHERE Cod_REGIAO = CAST(trim(:Pcod) AS INTEGER);
-- query: SP_Insert_Regiao
INSERT INTO tab_Regiao (SIGLA, descr_regiao) VALUES (:psigla, :pDescr_regiao);
-- query: SP_update_regiao
UPDATE tab_Regiao SET SIGLA = :psigla, descr_regiao = :pDescr_regiao WHERE Cod_REGIAO = CAST(trim(:Pcod) AS INTEGER);
-- query: SP_EXCLUI_Regiao
DELETE FROM tab_Regiao WHERE Cod_REGIAO = CAST(trim(:pRegiao) AS INTEGER);

-- query: SP_Select_profissao
SELECT Cod_profissao, desc_profissao, data_com FROM profissao ORDER BY Cod_profissao;
-- query: SP_Select_profissao_p
SELECT Cod_profissao, desc_profissao, data_com FROM profissao WHERE Cod_profissao = CAST(trim(:Pcod) AS INTEGER);
-- query: SP_Insert_Profissao
INSERT INTO profissao (desc_profissao, data_com) VALUES (:pDesc_profissao, :Pdata_com);
-- query: SP_update_Profissao
UPDATE profissao SET desc_profissao = :pDesc_profissao, data_com = :Pdata_com
 WHERE Cod_profissao = CAST(trim(:Pcod) AS INTEGER);
-- query: SP_EXCLUI_profissao
DELETE FROM profissao WHERE Cod_profissao = CAST(trim(:pprofissao) AS INTEGER);

-- query: SP_SELECT_Datas_Comemo
SELECT Cod_profissao, desc_profissao, data_com FROM Datas_Comemorativas ORDER BY Cod_profissao;
-- query: SP_SELECT_Datas_Comemo_P
SELECT Cod_profissao, desc_profissao, data_com FROM Datas_Comemorativas WHERE Cod_profissao = CAST(trim(:Pcod) AS INTEGER);
-- query: SP_Insert_Datas_Comemo
INSERT INTO Datas_Comemorativas (desc_profissao, data_com) VALUES (:pDesc_profissao, :Pdata_com);
-- query: SP_Update_Datas_Comemo
UPDATE Datas_Comemorativas SET desc_profissao = :pDesc_profissao, data_com = :Pdata_com
 WHERE Cod_profissao = CAST(trim(:Pcod) AS INTEGER);
-- query: SP_EXCLUI_DT_Comemorativa
DELETE FROM Datas_Comemorativas WHERE Cod_profissao = CAST(trim(:pprofissao) AS INTEGER);

-- query: SP_CONSULTA_Categoria
SELECT Cod_cat, DESCRICAO FROM categoria ORDER BY Cod_cat;
-- query: SP_Inclui_Categoria
INSERT INTO categoria (DESCRICAO) VALUES (:PDescricao);
-- query: SP_Atualiza_Categoria
UPDATE categoria SET DESCRICAO = :PDescricao WHERE Cod_cat = CAST(trim(:pcod_cat) AS INTEGER);

-- query: SP_Insert_Local_Votacao
-- Zone and section reach these queries as whole numbers or NULL.
INSERT INTO TAB_LOCAL_VOTACAO (Secao, Zona, LOCAL_VOTACAO) VALUES (:psecao, :pzona, :pLocal_Votacao);
-- query: SP_Update_Local_Votacao
UPDATE TAB_LOCAL_VOTACAO SET Secao = :psecao, Zona = :pzona, LOCAL_VOTACAO = :pLocal_Votacao
 WHERE ID_LOCAL_VOTACAO = CAST(trim(:pID_Local_Votacao) AS INTEGER);
-- query: SP_EXCLUI_local_votacao
DELETE FROM TAB_LOCAL_VOTACAO WHERE ID_LOCAL_VOTACAO = CAST(trim(:plocal) AS INTEGER);
-- query: SP_Busca_Local_Votacao
-- The place of a zone and section (first one), by equality.
SELECT ID_LOCAL_VOTACAO, Zona, Secao, LOCAL_VOTACAO FROM TAB_LOCAL_VOTACAO
 WHERE Zona = CAST(trim(:pzona) AS INTEGER) AND Secao = CAST(trim(:psecao) AS INTEGER)
 ORDER BY ID_LOCAL_VOTACAO LIMIT 1;
-- query: SP_Consulta_LOcal_Votacao_Par
SELECT ID_LOCAL_VOTACAO, Zona, Secao, LOCAL_VOTACAO FROM TAB_LOCAL_VOTACAO
 WHERE ID_LOCAL_VOTACAO = CAST(trim(:pID_Local_Votacao) AS INTEGER);
-- query: SP_LISTA_LOCAL
SELECT Secao, LOCAL_VOTACAO, ID_LOCAL_VOTACAO FROM TAB_LOCAL_VOTACAO
 ORDER BY LOCAL_VOTACAO COLLATE PT, Secao;

-- query: SP_Select_Empresa
SELECT Cod_Empresa, desc_Empresa FROM Empresa ORDER BY Cod_Empresa;
-- query: SP_Select_Empresa_p
SELECT * FROM Empresa WHERE Cod_Empresa = CAST(trim(:Pcod) AS INTEGER);
-- query: SP_Insert_Empresa
INSERT INTO Empresa (desc_Empresa, Tipo, N_Func, Contato, cargo, EMAIL, Site, CNPJ, tel, com, cel,
                     ddd, ramal, Endereco, Num, Comp, Bairro, cidade, Referencia, UF, CEP, obs)
VALUES (:pDesc_Empresa, :Ptipo, :pN_Func, :PCONTATO, :pcargo, :PEmail, :PSite, :pCNPJ, :pTel, :pCom,
        :pCel, :pddd, :pramal, :PENDERECO, :pNum, :pComp, :PBAIRRO, :PCIDADE, :Preferencia, :pUF,
        :Pcep, :pObs);
-- query: SP_update_Empresa
UPDATE Empresa SET desc_Empresa = :pDesc_Empresa, Tipo = :Ptipo, N_Func = :pN_Func,
       Contato = :PCONTATO, cargo = :pcargo, EMAIL = :PEmail, Site = :PSite, CNPJ = :pCNPJ,
       tel = :pTel, com = :pCom, cel = :pCel, ddd = :pddd, ramal = :pramal,
       Endereco = :PENDERECO, Num = :pNum, Comp = :pComp, Bairro = :PBAIRRO, cidade = :PCIDADE,
       Referencia = :Preferencia, UF = :pUF, CEP = :Pcep, obs = :pObs
 WHERE Cod_Empresa = CAST(trim(:Pcod) AS INTEGER);
-- query: SP_EXCLUI_empresa
DELETE FROM Empresa WHERE Cod_Empresa = CAST(trim(:pempresa) AS INTEGER);
