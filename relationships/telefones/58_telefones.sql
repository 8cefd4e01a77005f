-- database: jov
-- The telephone book's searches: every person whose name (nickname) begins with the typed
-- text, whatever its case and accents, ordered by the folded name (nickname). The text is
-- taken literally, '%', '_' and quotes included, and read as a range of the folded key's index.

-- query: SP_AGENDA_TELEFONICA_NOME
SELECT * FROM eleitor
WHERE Nome_Chave >= jov_chave(:pNome) AND Nome_Chave < jov_chave(:pNome) || char(1114111)
ORDER BY Nome_Chave, Cod_eleitor;

-- query: SP_AGENDA_TELEFONICA_APELIDO
SELECT * FROM eleitor
WHERE Apelido_Chave >= jov_chave(:pApelido) AND Apelido_Chave < jov_chave(:pApelido) || char(1114111)
ORDER BY Apelido_Chave, Cod_eleitor;
