-- database: jov
-- In-use checks and counts of the reference tables over the people registry (eleitor and
-- its satellite tables). Any row returned means that a record still refers to the key.

-- query: SP_CONSULTA_GRAU_PARENTESCO
SELECT Cod_eleitor FROM eleitor WHERE Grau = CAST(trim(:pgrau) AS INTEGER) LIMIT 1;

-- query: SP_CONSULTA_tIPO_bem_p
-- Assets keep the type's text, not its key.
SELECT b.Cod_Eleitor FROM TAB_BENS b JOIN TAB_TIPO_BEM t ON b.Tipo = t.DESCRICAO COLLATE PT
 WHERE t.Cod_Tipo_bem = CAST(trim(:pgrau) AS INTEGER) LIMIT 1;

-- query: SP_Consulta_Qualificacao_ID
SELECT Cod_eleitor FROM eleitor WHERE Tipo_Quali = CAST(trim(:PID) AS INTEGER) LIMIT 1;

-- query: SP_CONSULTA_regiao
SELECT Cod_eleitor FROM eleitor WHERE Regiao = CAST(trim(:pRegiao) AS INTEGER) LIMIT 1;

-- query: SP_CONSULTA_profissao
SELECT Cod_eleitor FROM eleitor WHERE Cod_profissao = CAST(trim(:pprofissao) AS INTEGER) LIMIT 1;

-- query: SP_CONSULTA_local_votacao
SELECT Cod_eleitor FROM eleitor WHERE Local_ID = CAST(trim(:plocal) AS INTEGER) LIMIT 1;

-- query: SP_CONSULTA_empresa
SELECT Cod_eleitor FROM eleitor WHERE Empresa = CAST(trim(:pempresa) AS INTEGER) LIMIT 1;

-- query: SP_LISTA_TOTAL_PROF_PAR
-- Every person of a profession.
SELECT Cod_eleitor, Nome AS nome FROM eleitor WHERE Cod_profissao = CAST(trim(:Pcod) AS INTEGER)
 ORDER BY Cod_eleitor;

-- query: SP_LISTA_LOCAIS_VOTACAO
-- Every voting place with the number of people who vote there.
SELECT l.ID_LOCAL_VOTACAO, l.Zona AS zona, l.Secao AS secao, l.LOCAL_VOTACAO,
       (SELECT count(*) FROM eleitor e WHERE e.Local_ID = l.ID_LOCAL_VOTACAO) AS contar
  FROM TAB_LOCAL_VOTACAO l
 ORDER BY l.Zona, l.Secao, l.ID_LOCAL_VOTACAO;
