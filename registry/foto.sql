-- database: foto
-- One picture per person: ID is the person's code (eleitor.Cod_eleitor of jov.mdb),
-- empname the person's name when the picture was stored, emppic the picture's bytes.

CREATE TABLE Employees (
    ID INTEGER PRIMARY KEY,
    empname TEXT COLLATE PT,
    emppic BLOB
);
