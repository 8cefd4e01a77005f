-- database: jov
-- The statistics window: counts over the people table, and the general person list.
-- A person without a vote-status row counts as 0 "Em aberto"; sums over no rows read 0.

-- query: SP_TOTAL_VOTOS_CONTAGEM
SELECT coalesce(v.Tipo_VOTO, 0) AS cod, count(*) AS TOTAL
FROM eleitor e LEFT JOIN Tab_Situacao_Voto v ON v.ID_Eleitor = e.Cod_eleitor
GROUP BY coalesce(v.Tipo_VOTO, 0)
ORDER BY 1;

-- query: SP_TOTAL_DE_SEXO_F
SELECT count(*) AS TOTAL FROM eleitor WHERE Sexo <> 0;

-- query: SP_TOTAL_DE_SEXO_M
SELECT count(*) AS TOTAL FROM eleitor WHERE Sexo = 0;

-- query: SP_TOTAL_DE_placa
-- Always four rows: authorised, installed, not authorised, not contacted.
WITH s AS MATERIALIZED (
    SELECT coalesce(sum(Placa = 1), 0) AS a, coalesce(sum(Placa = 3), 0) AS i,
           coalesce(sum(Placa = 2), 0) AS n, coalesce(sum(Placa = 4), 0) AS c
    FROM eleitor)
SELECT 1 AS ordem, a AS TOTAL FROM s
UNION ALL SELECT 2, i FROM s
UNION ALL SELECT 3, n FROM s
UNION ALL SELECT 4, c FROM s
ORDER BY 1;

-- query: SP_TOTAL_DE_ADESIVO
WITH s AS MATERIALIZED (
    SELECT coalesce(sum(Adesivo = 1), 0) AS a, coalesce(sum(Adesivo = 3), 0) AS i,
           coalesce(sum(Adesivo = 2), 0) AS n, coalesce(sum(Adesivo = 4), 0) AS c
    FROM eleitor)
SELECT 1 AS ordem, a AS TOTAL FROM s
UNION ALL SELECT 2, i FROM s
UNION ALL SELECT 3, n FROM s
UNION ALL SELECT 4, c FROM s
ORDER BY 1;

-- query: SP_TOTAL_DE_GRAU
SELECT g.grau_desc, count(*) AS TOTAL
FROM eleitor e JOIN grau_parentesco g ON g.grau_id = e.Grau
GROUP BY g.grau_id ORDER BY g.grau_desc, g.grau_id;

-- query: SP_TOTAL_DE_ESTADO_CIVIL
SELECT c.Desc_Civil, count(*) AS TOTAL
FROM eleitor e JOIN estado_civil c ON c.ID = e.Estado_Civil
GROUP BY c.ID ORDER BY c.Desc_Civil, c.ID;

-- query: SP_TOTAL_DE_natural
SELECT "Natural" AS "NATURAL", count(*) AS TOTAL
FROM eleitor WHERE "Natural" <> ''
GROUP BY "Natural" ORDER BY "Natural";

-- query: SP_TOTAL_DE_Profissao
SELECT p.desc_profissao, count(*) AS tot
FROM eleitor e JOIN profissao p ON p.Cod_profissao = e.Cod_profissao
GROUP BY p.Cod_profissao ORDER BY p.desc_profissao, p.Cod_profissao;

-- query: SP_TOTAL_DE_Quali
SELECT q.Descr, count(*) AS tot
FROM eleitor e JOIN TAB_QUALIFICACAO q ON q.id = e.Tipo_Quali
GROUP BY q.id ORDER BY q.Descr, q.id;

-- query: SP_TOTAL_DE_Quali_1
SELECT count(*) AS tot FROM eleitor WHERE quali_1 <> 0;

-- query: SP_TOTAL_DE_Quali_2
SELECT count(*) AS tot FROM eleitor WHERE quali_2 <> 0;

-- query: SP_CONTAR_POR_BAIRRO
SELECT Cidade AS cidade, Bairro, count(*) AS contardebairro
FROM eleitor GROUP BY Cidade, Bairro ORDER BY Cidade, Bairro;

-- query: SP_LISTAO_Eleitor
SELECT e.Cod_eleitor, e.Nome AS nome, e.Apelido AS apelido,
       strftime('%d/%m/%Y', e.Nasc) AS nasc, c.Nome AS cabo_eleitoral, lv.LOCAL_VOTACAO,
       p.desc_profissao, em.desc_Empresa, e.Tel AS tel,
       tp."Desc" AS dESC_pLACA, ta."Desc" AS dESC_ADESIVO
FROM eleitor e
LEFT JOIN eleitor c ON c.Cod_eleitor = e.Cabo_eleitoral
LEFT JOIN TAB_LOCAL_VOTACAO lv ON lv.ID_LOCAL_VOTACAO = e.Local_ID
LEFT JOIN profissao p ON p.Cod_profissao = e.Cod_profissao
LEFT JOIN Empresa em ON em.Cod_Empresa = e.Empresa
LEFT JOIN Tab_Traducao_Placa tp ON tp.Cod = e.Placa
LEFT JOIN Tab_Traducao_Adesivo ta ON ta.Cod = e.Adesivo
ORDER BY e.Nome, e.Cod_eleitor;
