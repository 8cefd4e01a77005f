-- database: jov
-- Social data of a person removed: the person window's save runs it when the user has
-- emptied every social-data box of a person whose social data it had read.

-- query: SP_EXC_DADOS_SOCIAIS
DELETE FROM TAB_DADOS_SOCIAIS WHERE Cod_eleitor_dep = CAST(trim(:pCod_eleitor_dep) AS INTEGER);
