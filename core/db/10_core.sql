-- database: jov
-- Users, the settings row and the tips row.

CREATE TABLE Passwords (
    Cod_user INTEGER PRIMARY KEY AUTOINCREMENT,
    Usuario TEXT NOT NULL COLLATE PT UNIQUE,
    Nome_Usuario TEXT,
    Senha TEXT,               -- salted PBKDF2 hash, never the typed text
    Nivel TEXT,
    AUT_cad INTEGER NOT NULL DEFAULT 0,
    AUT_Cad_inc INTEGER NOT NULL DEFAULT 0,
    AUT_Cad_ALT INTEGER NOT NULL DEFAULT 0,
    AUT_Cad_Exc INTEGER NOT NULL DEFAULT 0,
    AUT_age INTEGER NOT NULL DEFAULT 0,
    AUT_Age_INC INTEGER NOT NULL DEFAULT 0,
    AUT_Age_ALT INTEGER NOT NULL DEFAULT 0,
    AUT_Age_Exc INTEGER NOT NULL DEFAULT 0,
    AUT_Con INTEGER NOT NULL DEFAULT 0,
    AUT_Con_INC INTEGER NOT NULL DEFAULT 0,
    AUT_Con_ALT INTEGER NOT NULL DEFAULT 0,
    AUT_Con_Exc INTEGER NOT NULL DEFAULT 0,
    AUT_Fin INTEGER NOT NULL DEFAULT 0,
    aut_fin_inc INTEGER NOT NULL DEFAULT 0,
    aut_fin_alt INTEGER NOT NULL DEFAULT 0,
    aut_fin_exc INTEGER NOT NULL DEFAULT 0,
    AUT_MAT INTEGER NOT NULL DEFAULT 0,
    AUT_mat_INC INTEGER NOT NULL DEFAULT 0,
    AUT_mat_alt INTEGER NOT NULL DEFAULT 0,
    AUT_mat_Exc INTEGER NOT NULL DEFAULT 0,
    AUT_Agenda INTEGER NOT NULL DEFAULT 0,
    AUT_BASE INTEGER NOT NULL DEFAULT 0,
    AUT_EMAIL INTEGER NOT NULL DEFAULT 0,
    AUT_STATS INTEGER NOT NULL DEFAULT 0,
    AUT_REL INTEGER NOT NULL DEFAULT 0,
    AUT_USER INTEGER NOT NULL DEFAULT 0,
    AUT_CONF INTEGER NOT NULL DEFAULT 0,
    AUT_vin INTEGER NOT NULL DEFAULT 0
);

-- The built-in user; mkdb stores the hash of the factory password.
INSERT INTO Passwords (Cod_user, Usuario, Nome_Usuario, Senha, Nivel, AUT_cad, AUT_Cad_inc, AUT_Cad_ALT, AUT_Cad_Exc, AUT_age, AUT_Age_INC, AUT_Age_ALT, AUT_Age_Exc, AUT_Con, AUT_Con_INC, AUT_Con_ALT, AUT_Con_Exc, AUT_Fin, aut_fin_inc, aut_fin_alt, aut_fin_exc, AUT_MAT, AUT_mat_INC, AUT_mat_alt, AUT_mat_Exc, AUT_Agenda, AUT_BASE, AUT_EMAIL, AUT_STATS, AUT_REL, AUT_USER, AUT_CONF, AUT_vin)
VALUES (1, 'ADMIN', 'Administrador', NULL, 'Administrador', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);

CREATE TABLE tab_config (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    COR INTEGER NOT NULL DEFAULT 1257472,
    tela INTEGER NOT NULL DEFAULT 0,
    login INTEGER NOT NULL DEFAULT 0,
    tipo_vinc INTEGER NOT NULL DEFAULT 0,
    dt_com INTEGER NOT NULL DEFAULT 0,
    dia_com INTEGER NOT NULL DEFAULT 0
);
INSERT INTO tab_config (id, COR, tela, login, tipo_vinc, dt_com, dia_com) VALUES (1, 1257472, 0, 0, 0, 0, 0);

CREATE TABLE tab_dicas (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    proxima INTEGER NOT NULL DEFAULT 1
);
INSERT INTO tab_dicas (id, proxima) VALUES (1, 1);

-- query: SP_SENHA
SELECT * FROM Passwords WHERE Usuario = :Pusuario COLLATE PT;

-- query: SP_VER_PERMISSAO
SELECT * FROM Passwords WHERE Cod_user = CAST(:Puser AS INTEGER);
