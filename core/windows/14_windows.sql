-- database: jov
-- Users window, settings window and tips window.

-- query: SP_SELECT_SENHA
SELECT Cod_user AS cod_user, Usuario AS usuario, Nome_Usuario, Nivel AS NIVEL
FROM Passwords ORDER BY Usuario;

-- query: SP_SELECT_SENHA_P
-- The stored password is deliberately not among the columns: the window never loads it.
SELECT Cod_user AS cod_user, Usuario AS usuario, Nome_Usuario, Nivel AS NIVEL,
    AUT_cad, AUT_Cad_inc, AUT_Cad_ALT, AUT_Cad_Exc,
    AUT_age, AUT_Age_INC, AUT_Age_ALT, AUT_Age_Exc,
    AUT_Con, AUT_Con_INC, AUT_Con_ALT, AUT_Con_Exc,
    AUT_Fin, aut_fin_inc, aut_fin_alt, aut_fin_exc,
    AUT_MAT, AUT_mat_INC, AUT_mat_alt, AUT_mat_Exc,
    AUT_Agenda, AUT_BASE, AUT_EMAIL, AUT_STATS,
    AUT_REL, AUT_USER, AUT_CONF, AUT_vin
FROM Passwords WHERE Cod_user = CAST(:Pcod AS INTEGER);

-- query: SP_SENHA_OUTRO_USUARIO
-- Another user (not Pcod) with the same login name, compared without regard to case.
SELECT Cod_user FROM Passwords
WHERE Usuario = :Pusuario COLLATE PT AND Cod_user <> CAST(:Pcod AS INTEGER);

-- query: SP_SENHA_INC
-- pSenha is the salted hash of the new password.
INSERT INTO Passwords (Usuario, Nome_Usuario, Senha, Nivel,
    AUT_cad, AUT_Cad_inc, AUT_Cad_ALT, AUT_Cad_Exc,
    AUT_age, AUT_Age_INC, AUT_Age_ALT, AUT_Age_Exc,
    AUT_Con, AUT_Con_INC, AUT_Con_ALT, AUT_Con_Exc,
    AUT_Fin, aut_fin_inc, aut_fin_alt, aut_fin_exc,
    AUT_MAT, AUT_mat_INC, AUT_mat_alt, AUT_mat_Exc,
    AUT_Agenda, AUT_BASE, AUT_EMAIL, AUT_STATS,
    AUT_REL, AUT_USER, AUT_CONF, AUT_vin)
VALUES (:Pusuario, :pNome_Usuario, :pSenha, :pnivel,
    :PAUT_Cad, :PAUT_Cad_INC, :PAUT_Cad_ALT, :PAUT_Cad_Exc,
    :PAUT_Age, :PAUT_Age_INC, :PAUT_Age_ALT, :PAUT_Age_Exc,
    :PAUT_Con, :PAUT_Con_INC, :PAUT_Con_ALT, :PAUT_Con_Exc,
    :PAUT_Fin, :PAUT_Fin_INC, :PAUT_Fin_ALT, :PAUT_Fin_Exc,
    :PAUT_MAT, :PAUT_MAT_INC, :PAUT_MAT_ALT, :PAUT_MAT_Exc,
    :Paut_agenda, :PAUT_BASE, :PAUT_Email, :PAUT_STATS,
    :PAUT_REL, :PAUT_USER, :PAUT_CONF, :PAUT_VIN);

-- query: SP_SENHA_ATUALIZA
-- A null pSenha keeps the stored password.
UPDATE Passwords SET Usuario = :Pusuario, Nome_Usuario = :pNome_Usuario,
    Senha = COALESCE(:pSenha, Senha), Nivel = :pnivel,
    AUT_cad = :PAUT_Cad, AUT_Cad_inc = :PAUT_Cad_INC, AUT_Cad_ALT = :PAUT_Cad_ALT,
    AUT_Cad_Exc = :PAUT_Cad_Exc, AUT_age = :PAUT_Age, AUT_Age_INC = :PAUT_Age_INC,
    AUT_Age_ALT = :PAUT_Age_ALT, AUT_Age_Exc = :PAUT_Age_Exc, AUT_Con = :PAUT_Con,
    AUT_Con_INC = :PAUT_Con_INC, AUT_Con_ALT = :PAUT_Con_ALT, AUT_Con_Exc = :PAUT_Con_Exc,
    AUT_Fin = :PAUT_Fin, aut_fin_inc = :PAUT_Fin_INC, aut_fin_alt = :PAUT_Fin_ALT,
    aut_fin_exc = :PAUT_Fin_Exc, AUT_MAT = :PAUT_MAT, AUT_mat_INC = :PAUT_MAT_INC,
    AUT_mat_alt = :PAUT_MAT_ALT, AUT_mat_Exc = :PAUT_MAT_Exc, AUT_Agenda = :Paut_agenda,
    AUT_BASE = :PAUT_BASE, AUT_EMAIL = :PAUT_Email, AUT_STATS = :PAUT_STATS,
    AUT_REL = :PAUT_REL, AUT_USER = :PAUT_USER, AUT_CONF = :PAUT_CONF,
    AUT_vin = :PAUT_VIN
WHERE Cod_user = CAST(:Pcod AS INTEGER);

-- query: sp_verifica_aut_user
SELECT MIN(Cod_user) AS cod_user, COUNT(*) AS tot FROM Passwords WHERE AUT_USER <> 0;

-- query: SP_EXCLUI_SENHA
-- The built-in user 1 is never deleted.
DELETE FROM Passwords WHERE Cod_user = CAST(:Pcod AS INTEGER) AND Cod_user <> 1;

-- query: SP_ATUALIZA_LOGIN
UPDATE tab_config SET tela = :Ptela, tipo_vinc = :Ptipo_Vinc, login = :plogin,
    dt_com = :pDt_Com, dia_com = :pDia_Com;

-- query: SP_ATUALIZA_DICA
UPDATE tab_dicas SET proxima = CASE WHEN CAST(:Pcod AS INTEGER) <> 0 THEN 1 ELSE 0 END;
