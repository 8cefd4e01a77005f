-- database: jov
-- The agenda. Automatic entries (birthdays: event type 1; profession days: event type 2) are
-- written with the person's name in Responsavel and the person's code in Cod_eleitor; the
-- person window and the profession editor remove them by that code, and they go with the
-- person when it is deleted. Entries typed in the agenda entry window carry no code.
-- Data is the day and month "DD/MM"; Ano is "YYYY", or NULL for entries that recur every year.

CREATE TABLE Agenda (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    Responsavel TEXT COLLATE PT,
    Data TEXT NOT NULL,
    Ano TEXT,
    hora TEXT,
    Evento_ID INTEGER,
    obs TEXT COLLATE PT,
    Cod_eleitor INTEGER REFERENCES eleitor (Cod_eleitor) ON DELETE CASCADE
);
CREATE INDEX Agenda_data ON Agenda (Data, Ano);
CREATE INDEX Agenda_eleitor ON Agenda (Cod_eleitor);
