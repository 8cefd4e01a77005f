-- database: jov
-- Backup history: one row per completed backup (written only after the photo database was
-- backed up too). Data "DD/MM/yyyy" and hora "hh:MM:ss" are kept as the window shows them;
-- Quando holds the same moment as "yyyy-MM-dd hh:MM:ss", so the list sorts by the real date.

CREATE TABLE Hist_Backup (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Data TEXT NOT NULL,
    hora TEXT NOT NULL,
    "User" TEXT NOT NULL DEFAULT '' COLLATE PT,
    caminho TEXT NOT NULL DEFAULT '' COLLATE PT,
    Quando TEXT NOT NULL
);
CREATE INDEX Hist_Backup_por_momento ON Hist_Backup (Quando);

-- query: SP_Historico_INC
INSERT INTO Hist_Backup (Data, hora, "User", caminho, Quando)
VALUES (:Pdata, :PHora, :Puser, :pcaminho,
        substr(:Pdata, 7, 4) || '-' || substr(:Pdata, 4, 2) || '-' || substr(:Pdata, 1, 2)
        || ' ' || :PHora);

-- query: SP_Lista_Historico
SELECT Data, hora, "User", caminho FROM Hist_Backup ORDER BY Quando DESC, Id DESC;
