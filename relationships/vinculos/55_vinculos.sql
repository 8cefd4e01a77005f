-- database: jov
-- The campaign-worker network: a person is linked to a worker by the worker's code in the
-- person's own row (eleitor.Cabo_eleitoral, level eleitor.Grau).

-- query: SP_LISTA_RELACAO
-- The people of the network, offered in the links window's name box: every worker and every
-- person linked to one, by name.
SELECT e.Cod_eleitor, e.Nome AS nome
  FROM eleitor e
 WHERE e.Cabo_eleitoral IS NOT NULL
    OR EXISTS (SELECT 1 FROM eleitor x WHERE x.Cabo_eleitoral = e.Cod_eleitor)
 ORDER BY e.Nome, e.Cod_eleitor;

-- query: SP_CONTAR_POR_CABO_ELEITORAL
-- One row per person to whom at least one person is linked, by name: the people linked
-- directly (Contardecabo_eleitoral) and, in TOTAL, the people linked in turn to those.
WITH n AS (SELECT Cabo_eleitoral AS cabo, count(*) AS qtd
             FROM eleitor WHERE Cabo_eleitoral IS NOT NULL GROUP BY Cabo_eleitoral),
     t AS (SELECT l.Cabo_eleitoral AS cabo, sum(n.qtd) AS total
             FROM n JOIN eleitor l ON l.Cod_eleitor = n.cabo
            WHERE l.Cabo_eleitoral IS NOT NULL GROUP BY l.Cabo_eleitoral)
SELECT e.Cod_eleitor, e.Nome AS nome, NULLIF(e.Apelido, '') AS apelido,
       n.qtd AS Contardecabo_eleitoral, coalesce(t.total, 0) AS TOTAL
  FROM n JOIN eleitor e ON e.Cod_eleitor = n.cabo
  LEFT JOIN t ON t.cabo = n.cabo
 ORDER BY e.Nome, e.Cod_eleitor;

-- query: SP_CONSULTAR_VINCULOS_POR_CABO
-- The people linked to one worker, by name, with the level's description and the number of
-- people linked in turn to each.
SELECT e.Cod_eleitor, e.Nome AS nome, g.grau_desc AS grau,
       (SELECT count(*) FROM eleitor x WHERE x.Cabo_eleitoral = e.Cod_eleitor) AS contar
  FROM eleitor e
  LEFT JOIN grau_parentesco g ON g.grau_id = e.Grau
 WHERE e.Cabo_eleitoral = CAST(trim(:pCabo_eleitoral) AS INTEGER)
 ORDER BY e.Nome, e.Cod_eleitor;

-- query: SP_LISTA_VINCULOS
-- The printed list of one worker's links (command Vinculos_Grouping, layout Dr_Vinculo): the
-- worker's code, name and number of links on every row, then each linked person, by name.
SELECT c.Cod_eleitor AS "SP_LISTA_VINCULOS.Eleitor.Cod_eleitor", c.Nome AS "SP_LISTA_VINCULOS.Eleitor.Nome",
       (SELECT count(*) FROM eleitor x WHERE x.Cabo_eleitoral = c.Cod_eleitor) AS "SP_TOT_VINC_1.ContarDeCabo_eleitoral",
       e.Cod_eleitor, e.Nome, e.Apelido, ts."Desc" AS "Tab_Traducao_Sexo.Desc", e.Nasc, g.grau_desc AS Grau_Desc,
       e.Email, e.Endereco, e.Num, e.Comp, e.Bairro, e.Cidade, e.CEP AS Cep, r.SIGLA AS sigla, e.Tel, e.Cel,
       e.Com, e.Numero_TIT, lv.LOCAL_VOTACAO AS Local_votacao, lv.Secao, lv.Zona,
       (SELECT count(*) FROM eleitor y WHERE y.Cabo_eleitoral = e.Cod_eleitor) AS "SP_TOT_VINC.ContarDeCabo_eleitoral"
  FROM eleitor c
  JOIN eleitor e ON e.Cabo_eleitoral = c.Cod_eleitor
  LEFT JOIN Tab_Traducao_Sexo ts ON ts.Cod = (e.Sexo <> 0)
  LEFT JOIN grau_parentesco g ON g.grau_id = e.Grau
  LEFT JOIN tab_Regiao r ON r.Cod_REGIAO = e.Regiao
  LEFT JOIN TAB_LOCAL_VOTACAO lv ON lv.ID_LOCAL_VOTACAO = e.Local_ID
 WHERE c.Cod_eleitor = CAST(trim(:pcod) AS INTEGER)
 ORDER BY e.Nome, e.Cod_eleitor;
