-- database: jov
-- The campaign's own books: credit and debit entries and the reporting period.
-- Dates are ISO "yyyy-MM-dd"; amounts are integer cents; the three types are stored by key.

CREATE TABLE financeiro (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    Tipo TEXT NOT NULL CHECK (Tipo IN ('C', 'D')),
    Data TEXT NOT NULL CHECK (date(Data) IS Data),
    Tipo_DESP INTEGER REFERENCES tipo_despesa (id_despesa),
    tipo_doc INTEGER REFERENCES tipo_documento (id_doc),
    Num_DOC TEXT CHECK (Num_DOC IS NULL OR length(Num_DOC) <= 20),
    tipo_pagto INTEGER REFERENCES tipo_pagto (id_pagto),
    Valor INTEGER NOT NULL DEFAULT 0 CHECK (typeof(Valor) = 'integer'),
    nome TEXT COLLATE PT CHECK (nome IS NULL OR length(nome) <= 80),
    obs TEXT CHECK (obs IS NULL OR length(obs) <= 255),
    CNPJ TEXT CHECK (CNPJ IS NULL OR length(CNPJ) <= 18)
);
-- Every list and total reads one kind over a range of dates.
CREATE INDEX financeiro_tipo_data ON financeiro (Tipo, Data);
-- The in-use checks of the three type editors.
CREATE INDEX financeiro_despesa ON financeiro (Tipo_DESP);
CREATE INDEX financeiro_documento ON financeiro (tipo_doc);
CREATE INDEX financeiro_pagto ON financeiro (tipo_pagto);

-- At most one row: the reporting period; a bound not given is no value.
CREATE TABLE periodo_fin (
    Linha INTEGER NOT NULL DEFAULT 1 UNIQUE CHECK (Linha = 1),
    Dt_Ini TEXT CHECK (Dt_Ini IS NULL OR date(Dt_Ini) IS Dt_Ini),
    Dt_fin TEXT CHECK (Dt_fin IS NULL OR date(Dt_fin) IS Dt_fin)
);

-- query: SP_Financeiro_Inc
INSERT INTO financeiro (Tipo, Data, Tipo_DESP, tipo_doc, Num_DOC, CNPJ, tipo_pagto, Valor, nome, obs)
VALUES (:Ptipo, :Pdata, :pTipo_DESP, :pTipo_doc, :Pnum_Doc, :pCNPJ, :pTipo_Pagto, :pvalor, :Pnome, :pObs);

-- query: SP_Financeiro_Alt
UPDATE financeiro
   SET Tipo = :Ptipo, Data = :Pdata, Tipo_DESP = :pTipo_DESP, tipo_doc = :pTipo_doc, Num_DOC = :Pnum_Doc,
       CNPJ = :pCNPJ, tipo_pagto = :pTipo_Pagto, Valor = :pvalor, nome = :Pnome, obs = :pObs
 WHERE id = CAST(trim(:PID) AS INTEGER);

-- query: SP_EXCLUI_FINANCEIRO
DELETE FROM financeiro WHERE id = CAST(trim(:PID) AS INTEGER);

-- query: SP_lista_financeiro_P
-- The entry only when its date lies in the period; a bound with no value finds nothing.
SELECT id, Tipo, Data, Tipo_DESP, tipo_doc, Num_DOC, tipo_pagto, Valor, nome, obs, CNPJ
  FROM financeiro
 WHERE id = CAST(trim(:PID) AS INTEGER) AND Data BETWEEN :Data1 AND :Data2;

-- query: SP_LISTA_FINANCEIRO_DEBITO
SELECT f.id, f.Data, d.desc_despesa, f.Valor, p.desc_pagto, t.desc_doc, f.Num_DOC, f.nome, f.CNPJ, f.obs
  FROM financeiro f
  LEFT JOIN tipo_despesa d ON d.id_despesa = f.Tipo_DESP
  LEFT JOIN tipo_pagto p ON p.id_pagto = f.tipo_pagto
  LEFT JOIN tipo_documento t ON t.id_doc = f.tipo_doc
 WHERE f.Tipo = 'D' AND f.Data BETWEEN :Data1 AND :Data2
 ORDER BY f.Data, f.id;

-- query: SP_LISTA_FINANCEIRO_CREDITO
SELECT f.id, f.Data, d.desc_despesa, f.Valor, p.desc_pagto, t.desc_doc, f.Num_DOC, f.nome, f.CNPJ, f.obs
  FROM financeiro f
  LEFT JOIN tipo_despesa d ON d.id_despesa = f.Tipo_DESP
  LEFT JOIN tipo_pagto p ON p.id_pagto = f.tipo_pagto
  LEFT JOIN tipo_documento t ON t.id_doc = f.tipo_doc
 WHERE f.Tipo = 'C' AND f.Data BETWEEN :Data1 AND :Data2
 ORDER BY f.Data, f.id;

-- query: SP_Total_FINANC
-- Always one row; no entries give 0 and 0.
SELECT count(*) AS qtd, coalesce(sum(Valor), 0) AS Soma
  FROM financeiro
 WHERE Tipo = :Ptipo AND Data BETWEEN :Data1 AND :Data2;

-- query: SP_Total_financeiro
-- One row per expense type of the kind in the period (entries without a type together).
SELECT d.desc_despesa, sum(f.Valor) AS Soma, count(*) AS contar
  FROM financeiro f
  LEFT JOIN tipo_despesa d ON d.id_despesa = f.Tipo_DESP
 WHERE f.Tipo = :Ptipo AND f.Data BETWEEN :Data1 AND :Data2
 GROUP BY f.Tipo_DESP
 ORDER BY d.desc_despesa, f.Tipo_DESP;

-- query: SP_Periodo_Inc
INSERT INTO periodo_fin (Dt_Ini, Dt_fin) VALUES (:pDt_Ini, :pDt_Fin);
