-- database: jov
-- Queries of the application shell.

-- query: SP_ALTERA_SENHA
UPDATE Passwords SET Senha = :pSenha WHERE Usuario = :Pusuario COLLATE PT;
