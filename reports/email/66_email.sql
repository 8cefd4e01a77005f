-- database: jov
-- The mass e-mail window's list: everybody with an e-mail address, by name.

-- query: SP_LISTA_EMAILS
SELECT e.Nome AS nome, e.Email AS EMAIL, e.Cidade AS cidade, c.Nome AS Cabo,
       strftime('%d/%m/%Y', e.Nasc) AS nasc
FROM eleitor e LEFT JOIN eleitor c ON c.Cod_eleitor = e.Cabo_eleitoral
WHERE trim(e.Email) <> ''
ORDER BY e.Nome, e.Cod_eleitor;
