-- database: jov
-- Materials: products, suppliers, stock entries by invoice and withdrawals by person.
-- Dates are ISO "yyyy-MM-dd"; money is integer cents; quantities and balances are whole numbers.
-- A product's balance moves only through "Saldo_Atual = COALESCE(Saldo_Atual, 0) +/- :q", so
-- movements saved at the same time on two workstations never undo each other.

CREATE TABLE produtos (
    Cod_MAT INTEGER PRIMARY KEY AUTOINCREMENT,
    DESCRICAO TEXT NOT NULL COLLATE PT,
    categoria TEXT COLLATE PT,
    unidade TEXT COLLATE PT,
    Saldo_Atual INTEGER NOT NULL DEFAULT 0,
    Saldo_Min INTEGER NOT NULL DEFAULT 0,
    CODIGO_INTERNO TEXT,
    localizacao TEXT,
    obs TEXT,
    inventario INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX produtos_descricao ON produtos (DESCRICAO);

CREATE TABLE fornecedor (
    Cod_forne INTEGER PRIMARY KEY AUTOINCREMENT,
    desc_forne TEXT NOT NULL COLLATE PT,
    FANTASIA TEXT,
    CNPJ TEXT,
    Contato TEXT,
    cargo TEXT,
    EMAIL TEXT,
    Site TEXT,
    inscricao TEXT,
    tel TEXT,
    com TEXT,
    fax TEXT,
    ddd TEXT,
    ramal TEXT,
    Endereco TEXT,
    Num TEXT,
    Comp TEXT,
    Bairro TEXT,
    cidade TEXT,
    Referencia TEXT,
    UF TEXT,
    CEP TEXT,
    obs TEXT,
    bco TEXT,
    ag TEXT,
    conta TEXT
);
CREATE INDEX fornecedor_desc ON fornecedor (desc_forne);

-- One row per invoice line; the invoice header is repeated on each of its lines.
CREATE TABLE estoque_entrada (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    nota_fiscal INTEGER NOT NULL,
    Cod_Forne INTEGER NOT NULL REFERENCES fornecedor (Cod_forne),
    Data_Nota TEXT CHECK (Data_Nota IS NULL OR date(Data_Nota) IS Data_Nota),
    Valor_Nota INTEGER CHECK (Valor_Nota IS NULL OR typeof(Valor_Nota) = 'integer'),
    Cod_produto INTEGER NOT NULL REFERENCES produtos (Cod_MAT),
    QUANTIDADE INTEGER NOT NULL DEFAULT 0,
    Valor_Unitario INTEGER NOT NULL DEFAULT 0,
    Valor INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX estoque_entrada_nota ON estoque_entrada (nota_fiscal);
CREATE INDEX estoque_entrada_produto ON estoque_entrada (Cod_produto);
CREATE INDEX estoque_entrada_forne ON estoque_entrada (Cod_Forne);

-- One row per product taken. The person is kept by code only: deleting a person neither
-- removes nor blocks the stock history (the lists join people with an outer join).
CREATE TABLE movimento (
    Linha INTEGER PRIMARY KEY AUTOINCREMENT,
    Id INTEGER NOT NULL,
    Retirado_por_ID INTEGER NOT NULL,
    Usuario INTEGER,
    Data TEXT CHECK (Data IS NULL OR date(Data) IS Data),
    Cod_Mat_ID INTEGER NOT NULL REFERENCES produtos (Cod_MAT),
    Qtd INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX movimento_id ON movimento (Id);
CREATE INDEX movimento_produto ON movimento (Cod_Mat_ID);

-- The two counters: the next internal invoice number and the next withdrawal number.
CREATE TABLE numeracao (
    Linha INTEGER NOT NULL DEFAULT 1 UNIQUE CHECK (Linha = 1),
    ProximoNumeronotafiscal INTEGER NOT NULL DEFAULT 0,
    ProximoNumeroMovimento INTEGER NOT NULL DEFAULT 0
);
INSERT INTO numeracao (Linha) VALUES (1);


-- query: SP_CONSULTA_PRODUTO_PAR
SELECT Cod_MAT, DESCRICAO, categoria, unidade, Saldo_Atual, Saldo_Min, CODIGO_INTERNO, localizacao, obs, inventario
  FROM produtos WHERE Cod_MAT = CAST(trim(:pcod_mat) AS INTEGER);

-- query: SP_INCLUI_PRODUTO
INSERT INTO produtos (DESCRICAO, categoria, unidade, Saldo_Atual, Saldo_Min, CODIGO_INTERNO, obs, inventario, localizacao)
VALUES (:PDescricao, :pcategoria, :punidade, COALESCE(CAST(NULLIF(trim(:pSaldo_Atual), '') AS INTEGER), 0),
        COALESCE(CAST(NULLIF(trim(:pSaldo_Min), '') AS INTEGER), 0), :pCODIGO_INTERNO, :pObs, :pinventario, :plocalizacao);

-- query: SP_ATUALIZA_PRODUTO
-- Every field but the balance, which movements change; SP_ATUALIZA_SALDO_PRODUTO writes a
-- balance the user typed.
UPDATE produtos
   SET DESCRICAO = :PDescricao, categoria = :pcategoria, unidade = :punidade,
       Saldo_Min = COALESCE(CAST(NULLIF(trim(:pSaldo_Min), '') AS INTEGER), 0),
       CODIGO_INTERNO = :pCODIGO_INTERNO, obs = :pObs, inventario = :pinventario, localizacao = :plocalizacao
 WHERE Cod_MAT = CAST(trim(:pcod_mat) AS INTEGER);

-- query: SP_ATUALIZA_SALDO_PRODUTO
UPDATE produtos SET Saldo_Atual = COALESCE(CAST(NULLIF(trim(:pSaldo_Atual), '') AS INTEGER), 0)
 WHERE Cod_MAT = CAST(trim(:pcod_mat) AS INTEGER);

-- query: SP_CONSULTA_PRODUTO_ENTRADA
SELECT Cod_produto AS Cod FROM estoque_entrada WHERE Cod_produto = CAST(trim(:Pcod) AS INTEGER)
UNION ALL
SELECT Cod_Mat_ID FROM movimento WHERE Cod_Mat_ID = CAST(trim(:Pcod) AS INTEGER)
LIMIT 1;

-- query: SP_EXCLUI_PRODUTO
DELETE FROM produtos WHERE Cod_MAT = CAST(trim(:Pcod) AS INTEGER);

-- query: SP_MATERIAL_CONSULTA
SELECT Cod_mat, DESCRICAO, Saldo_Atual FROM produtos WHERE Cod_MAT = CAST(trim(:Pcod) AS INTEGER);

-- query: SP_MATERIAL_CONSULTA_DESCRICAO
-- The typed text is the whole pattern: the user's own % and _ keep their LIKE meaning.
SELECT Cod_mat, DESCRICAO, Saldo_Atual FROM produtos WHERE DESCRICAO LIKE :Pdescricao ORDER BY DESCRICAO, Cod_MAT LIMIT 1;

-- query: SP_PESQUISA_PRODUTO
SELECT Cod_mat, DESCRICAO, categoria FROM produtos WHERE DESCRICAO LIKE :Pinicio || '%' ESCAPE '\' ORDER BY DESCRICAO, Cod_MAT;

-- query: SP_PESQUISA_FORNECEDOR
SELECT Cod_forne, desc_forne FROM fornecedor WHERE desc_forne LIKE :Pinicio || '%' ESCAPE '\' ORDER BY desc_forne, Cod_forne;

-- query: SP_ATUALIZA_SALDO_ESTOQUE_+
UPDATE produtos SET Saldo_Atual = COALESCE(Saldo_Atual, 0) + CAST(:pqtd AS INTEGER)
 WHERE Cod_MAT = CAST(trim(:pcod_mat) AS INTEGER);

-- query: SP_ATUALIZA_SALDO_ESTOQUE_-
UPDATE produtos SET Saldo_Atual = COALESCE(Saldo_Atual, 0) - CAST(:pqtd AS INTEGER)
 WHERE Cod_MAT = CAST(trim(:pcod_mat) AS INTEGER);


-- query: SP_SELECT_FORNE
SELECT Cod_forne, desc_forne FROM fornecedor ORDER BY desc_forne, Cod_forne;

-- query: SP_Fornecedor_consulta_Parametro
SELECT * FROM fornecedor WHERE Cod_forne = CAST(trim(:pCod_Forne) AS INTEGER);

-- query: SP_Fornecedor_Inc
INSERT INTO fornecedor (desc_forne, FANTASIA, CNPJ, Contato, cargo, EMAIL, Site, inscricao, tel, com, fax, ddd, ramal,
                        Endereco, Num, Comp, Bairro, cidade, Referencia, UF, CEP, obs, bco, ag, conta)
VALUES (:pDesc_forne, :pFantasia, :pCNPJ, :PCONTATO, :pcargo, :PEmail, :PSite, :Pinscricao, :pTel, :pCom, :pfax, :pddd,
        :pramal, :PENDERECO, :pNum, :pComp, :PBAIRRO, :PCIDADE, :Preferencia, :pUF, :Pcep, :pObs, :pbco, :pag, :pconta);

-- query: SP_Fornecedor_ALT
UPDATE fornecedor
   SET desc_forne = :pDesc_forne, FANTASIA = :pFantasia, CNPJ = :pCNPJ, Contato = :PCONTATO, cargo = :pcargo,
       EMAIL = :PEmail, Site = :PSite, inscricao = :Pinscricao, tel = :pTel, com = :pCom, fax = :pfax, ddd = :pddd,
       ramal = :pramal, Endereco = :PENDERECO, Num = :pNum, Comp = :pComp, Bairro = :PBAIRRO, cidade = :PCIDADE,
       Referencia = :Preferencia, UF = :pUF, CEP = :Pcep, obs = :pObs, bco = :pbco, ag = :pag, conta = :pconta
 WHERE Cod_forne = CAST(trim(:pCod_Forne) AS INTEGER);

-- query: SP_CONSULTA_FORNE_ENTRADA
SELECT Cod_Forne FROM estoque_entrada WHERE Cod_Forne = CAST(trim(:Pcod) AS INTEGER) LIMIT 1;

-- query: SP_EXCLUI_FORNECEDOR
DELETE FROM fornecedor WHERE Cod_forne = CAST(trim(:Pcod) AS INTEGER);


-- query: SP_ATUALIZA_PROXNUMERO_NOTA
UPDATE numeracao SET ProximoNumeronotafiscal = ProximoNumeronotafiscal + 1;

-- query: SP_ATUALIZA_PROXNUMERO
UPDATE numeracao SET ProximoNumeroMovimento = ProximoNumeroMovimento + 1;

-- query: SP_PROX_Numero_CONSULTA
SELECT ProximoNumeronotafiscal, ProximoNumeroMovimento FROM numeracao;


-- query: SP_CONSULTA_NOTA
SELECT e.id, e.Data_NOTA, e.valor_nota, e.Cod_forne, f.desc_forne, e.cod_produto, e.quantidade, p.DESCRICAO,
       e.Valor_Unitario, e.Valor
  FROM estoque_entrada e
  LEFT JOIN fornecedor f ON f.Cod_forne = e.Cod_Forne
  LEFT JOIN produtos p ON p.Cod_MAT = e.Cod_produto
 WHERE e.nota_fiscal = CAST(trim(:pnota_fiscal) AS INTEGER)
 ORDER BY e.id DESC;

-- query: SP_CONSULTA_NOTA_ENTRADA
-- One row per invoice, newest number first.
SELECT e.nota_fiscal, e.Data_NOTA, f.desc_forne
  FROM (SELECT nota_fiscal, min(id) AS primeira FROM estoque_entrada GROUP BY nota_fiscal) n
  JOIN estoque_entrada e ON e.id = n.primeira
  LEFT JOIN fornecedor f ON f.Cod_forne = e.Cod_Forne
 ORDER BY e.nota_fiscal DESC;

-- query: SP_Estoque_Entrada_INC
INSERT INTO estoque_entrada (nota_fiscal, Cod_Forne, Data_Nota, Valor_Nota, Cod_produto, QUANTIDADE, Valor_Unitario, Valor)
VALUES (CAST(trim(:pnota_fiscal) AS INTEGER), CAST(trim(:pCod_Forne) AS INTEGER), :PData_Nota, :PValor_Nota,
        CAST(:PCod_produto AS INTEGER), CAST(:PQUANTIDADE AS INTEGER), :PValor_Unitario, :pvalor);

-- query: SP_ESTORNA_NOTA_ENTRADA
-- Takes back what the invoice's stored lines added, before they are deleted.
UPDATE produtos
   SET Saldo_Atual = COALESCE(Saldo_Atual, 0)
                     - (SELECT sum(e.QUANTIDADE) FROM estoque_entrada e
                         WHERE e.nota_fiscal = CAST(trim(:pnota) AS INTEGER) AND e.Cod_produto = produtos.Cod_MAT)
 WHERE Cod_MAT IN (SELECT Cod_produto FROM estoque_entrada WHERE nota_fiscal = CAST(trim(:pnota) AS INTEGER));

-- query: SP_EXCLUI_NOTA_ENTRADA
DELETE FROM estoque_entrada WHERE nota_fiscal = CAST(trim(:pnota) AS INTEGER);


-- query: SP_Mov_Em_retirados
-- One row per withdrawal, newest first; a person deleted since shows no name.
SELECT m.Id AS id, m.Data, e.Nome AS nome
  FROM (SELECT Id, min(Linha) AS primeira FROM movimento GROUP BY Id) w
  JOIN movimento m ON m.Linha = w.primeira
  LEFT JOIN eleitor e ON e.Cod_eleitor = m.Retirado_por_ID
 ORDER BY m.Id DESC;

-- query: SP_Movimento_CONSULTA
SELECT m.Retirado_por_ID, e.Nome AS nome, m.Cod_Mat_ID AS id, p.DESCRICAO, m.qtd
  FROM movimento m
  LEFT JOIN eleitor e ON e.Cod_eleitor = m.Retirado_por_ID
  LEFT JOIN produtos p ON p.Cod_MAT = m.Cod_Mat_ID
 WHERE m.Id = CAST(trim(:PID) AS INTEGER)
 ORDER BY m.Linha DESC;

-- query: SP_PESSOA_POR_CODIGO
SELECT Cod_eleitor, Nome AS nome FROM eleitor WHERE Cod_eleitor = CAST(trim(:Pcod) AS INTEGER);

-- query: SP_Movimento_inc
INSERT INTO movimento (Id, Retirado_por_ID, Usuario, Data, Cod_Mat_ID, Qtd)
VALUES (CAST(trim(:PID) AS INTEGER), CAST(trim(:pRetirado_por_ID) AS INTEGER), CAST(:Puser AS INTEGER), :Pdata,
        CAST(:pCod_Mat_ID AS INTEGER), CAST(:pqtd AS INTEGER));

-- query: SP_MOVIMENTO_ALT2
-- A corrected withdrawal's lines go in again under its number (the stored ones were removed
-- and given back first).
INSERT INTO movimento (Id, Retirado_por_ID, Usuario, Data, Cod_Mat_ID, Qtd)
VALUES (CAST(trim(:PID) AS INTEGER), CAST(trim(:pRetirado_por_ID) AS INTEGER), CAST(:Puser AS INTEGER), :Pdata,
        CAST(:pCod_Mat_ID AS INTEGER), CAST(:pqtd AS INTEGER));

-- query: SP_ESTORNA_NOTA_SAIDA
-- Gives back what the withdrawal's stored lines took, before they are deleted.
UPDATE produtos
   SET Saldo_Atual = COALESCE(Saldo_Atual, 0)
                     + (SELECT sum(m.Qtd) FROM movimento m
                         WHERE m.Id = CAST(trim(:pnota) AS INTEGER) AND m.Cod_Mat_ID = produtos.Cod_MAT)
 WHERE Cod_MAT IN (SELECT Cod_Mat_ID FROM movimento WHERE Id = CAST(trim(:pnota) AS INTEGER));

-- query: SP_EXCLUI_NOTA_SAIDA
DELETE FROM movimento WHERE Id = CAST(trim(:pnota) AS INTEGER);


-- query: Rel_Produtos
SELECT Cod_MAT AS COD_MAT, CODIGO_INTERNO, DESCRICAO, categoria AS CATEGORIA, unidade AS UNIDADE,
       CASE WHEN inventario <> 0 THEN 'Sim' ELSE 'Não' END AS Inventario, localizacao AS Localizacao,
       Saldo_Atual, Saldo_Min, obs AS OBS
  FROM produtos ORDER BY DESCRICAO, Cod_MAT;

-- query: REL_Fornecedor
SELECT Cod_forne AS Cod_Forne, desc_forne AS Desc_Forne, CNPJ, inscricao AS Inscricao, FANTASIA AS Fantasia,
       EMAIL, Site AS SITE, Contato, cargo AS Cargo, tel AS Tel, fax AS FAX, com AS Com, Endereco, Num, Comp,
       Bairro, cidade AS Cidade, CEP AS Cep, UF, bco AS Bco, ag AS AG, conta AS Conta, obs AS Obs
  FROM fornecedor ORDER BY desc_forne, Cod_forne;

-- query: REL_Estoque_Entrada
-- Invoice lines record no user: User is empty.
SELECT e.nota_fiscal AS Nota_Fiscal, e.Data_Nota, e.Cod_Forne, e.Valor_Nota, '' AS "User", f.desc_forne AS Desc_Forne,
       e.Cod_produto, p.DESCRICAO, p.categoria AS CATEGORIA, e.Valor_Unitario, e.QUANTIDADE, p.unidade AS UNIDADE, e.Valor
  FROM estoque_entrada e
  LEFT JOIN fornecedor f ON f.Cod_forne = e.Cod_Forne
  LEFT JOIN produtos p ON p.Cod_MAT = e.Cod_produto
 WHERE e.nota_fiscal = CAST(trim(:pnota) AS INTEGER)
 ORDER BY e.id DESC;

-- query: REL_Estoque_Saida
SELECT m.Id, m.Retirado_por_ID, m.Data, e.Nome, m.Cod_Mat_ID, p.DESCRICAO, p.categoria AS CATEGORIA, m.Qtd,
       p.unidade AS UNIDADE
  FROM movimento m
  LEFT JOIN eleitor e ON e.Cod_eleitor = m.Retirado_por_ID
  LEFT JOIN produtos p ON p.Cod_MAT = m.Cod_Mat_ID
 WHERE m.Id = CAST(trim(:pid) AS INTEGER)
 ORDER BY m.Linha DESC;
