-- database: jov
-- The agenda's saved queries. The table itself is the registry's (31_agenda.sql): Data is
-- "DD/MM", Ano "YYYY" or NULL for the yearly entries of event types 1 (birthdays) and 2
-- (profession days); automatic entries carry the person's code in Cod_eleitor.

-- One automatic entry of each kind per person: two workstations opening the agenda at once,
-- or an entry moved in the entry window, never give a person a second one.
CREATE UNIQUE INDEX Agenda_automatica ON Agenda (Cod_eleitor, Evento_ID)
 WHERE Cod_eleitor IS NOT NULL AND Evento_ID IN (1, 2);
-- The people still waiting for their birthday or profession day, so an opening with nothing
-- to add reads only them.
CREATE INDEX eleitor_nasc_pendente ON eleitor (Cod_eleitor)
 WHERE Nasc_Atualizado = 0 AND Nasc IS NOT NULL;
CREATE INDEX eleitor_prof_pendente ON eleitor (Cod_profissao)
 WHERE Profissao_Atualizado = 0;

-- query: SP_AGENDA_INC_ANIVERSARIOS
-- The opening pass runs the four SP_AGENDA_INC_/SP_AGENDA_MARCA_ queries in one transaction:
-- each INSERT enters what is missing, the UPDATE after it sets the marks under the same
-- condition.
-- The birthday of every unmarked person with a birth date. The observation carries the
-- telephones: "(DDD) ", then "Tel - 1234-5678", then "Cel - 1234-5678", each part only when
-- given and preceded by a blank when something stands before it; a nine-digit number shows
-- as "91234-5678".
INSERT INTO Agenda (Responsavel, Data, Ano, hora, Evento_ID, obs, Cod_eleitor)
SELECT p.Nome, p.dia, NULL, NULL, 1,
       p.d || p.t || CASE WHEN p.Cel = '' THEN ''
                          ELSE CASE WHEN trim(p.d || p.t) = '' THEN 'Cel - ' ELSE ' Cel - ' END
                               || CASE WHEN length(p.Cel) = 9 THEN substr(p.Cel, 1, 5) || '-' || substr(p.Cel, 6, 4)
                                       ELSE substr(p.Cel, 1, 4) || '-' || substr(p.Cel, 5, 4) END END,
       p.Cod_eleitor
FROM (SELECT e.Cod_eleitor, e.Nome, coalesce(e.Cel, '') AS Cel,
             substr(e.Nasc, 9, 2) || '/' || substr(e.Nasc, 6, 2) AS dia,
             CASE WHEN coalesce(e.ddd, '') = '' THEN '' ELSE '(' || e.ddd || ') ' END AS d,
             CASE WHEN coalesce(e.Tel, '') = '' THEN ''
                  ELSE CASE WHEN coalesce(e.ddd, '') = '' THEN 'Tel - ' ELSE ' Tel - ' END
                       || CASE WHEN length(e.Tel) = 9 THEN substr(e.Tel, 1, 5) || '-' || substr(e.Tel, 6, 4)
                               ELSE substr(e.Tel, 1, 4) || '-' || substr(e.Tel, 5, 4) END END AS t
        FROM eleitor e
       WHERE e.Nasc_Atualizado = 0 AND e.Nasc IS NOT NULL) p
WHERE true
ON CONFLICT DO NOTHING;

-- query: SP_AGENDA_MARCA_ANIVERSARIOS
UPDATE eleitor SET Nasc_Atualizado = 1 WHERE Nasc_Atualizado = 0 AND Nasc IS NOT NULL;

-- query: SP_AGENDA_INC_DIAS_PROFISSAO
-- The day of the profession of every unmarked person whose profession has one.
INSERT INTO Agenda (Responsavel, Data, Ano, hora, Evento_ID, obs, Cod_eleitor)
SELECT e.Nome, f.data_com, NULL, NULL, 2,
       'Dia do(a) ' || coalesce(f.desc_profissao, '')
       || CASE WHEN coalesce(e.Tel, '') = '' THEN '' ELSE '  Tel - ' || e.Tel END
       || CASE WHEN coalesce(e.Cel, '') = '' THEN '' ELSE ' Cel. - ' || e.Cel END,
       e.Cod_eleitor
FROM profissao f JOIN eleitor e ON e.Cod_profissao = f.Cod_profissao AND e.Profissao_Atualizado = 0
WHERE f.data_com IS NOT NULL AND f.data_com <> ''
ON CONFLICT DO NOTHING;

-- query: SP_AGENDA_MARCA_PROFISSOES
UPDATE eleitor SET Profissao_Atualizado = 1
 WHERE Profissao_Atualizado = 0
   AND Cod_profissao IN (SELECT Cod_profissao FROM profissao WHERE data_com IS NOT NULL AND data_com <> '');


-- query: SP_CONSULTA_NASC_ATUALIZADO
SELECT substr(Nasc, 9, 2) || '/' || substr(Nasc, 6, 2) || '/' || substr(Nasc, 1, 4) AS nasc,
       Nome AS nome, ddd, Tel AS tel, Cel AS cel, Cod_eleitor
  FROM eleitor WHERE Nasc_Atualizado = 0 AND Nasc IS NOT NULL ORDER BY Cod_eleitor;

-- query: SP_INC_AGENDA_ANIVERSARIO
-- Pcod: the person the entry stands for.
INSERT INTO Agenda (Responsavel, Data, Ano, hora, Evento_ID, obs, Cod_eleitor)
VALUES (:pResponsavel, substr(:Pdata, 1, 5), NULL, NULL, 1, :pObs, CAST(trim(:Pcod) AS INTEGER))
ON CONFLICT DO NOTHING;

-- query: SP_Atualiza_NASC_MARCADO
UPDATE eleitor SET Nasc_Atualizado = 1 WHERE Cod_eleitor = CAST(trim(:Pcod) AS INTEGER);

-- query: SP_CONSULTA_Profissao_ATUALIZADO
SELECT f.data_com, e.Nome AS nome, f.desc_profissao, e.Tel AS tel, e.Cel AS cel, e.Cod_eleitor
  FROM profissao f JOIN eleitor e ON e.Cod_profissao = f.Cod_profissao AND e.Profissao_Atualizado = 0
 WHERE f.data_com IS NOT NULL AND f.data_com <> ''
 ORDER BY e.Cod_eleitor;

-- query: SP_INC_AGENDA_data_comerativa
-- Pcod: the person the entry stands for.
INSERT INTO Agenda (Responsavel, Data, Ano, hora, Evento_ID, obs, Cod_eleitor)
VALUES (:pResponsavel, substr(:Pdata, 1, 5), NULL, NULL, 2, :pObs, CAST(trim(:Pcod) AS INTEGER))
ON CONFLICT DO NOTHING;

-- query: SP_Atualiza_Prof_MARCADO
UPDATE eleitor SET Profissao_Atualizado = 1 WHERE Cod_eleitor = CAST(trim(:Pcod) AS INTEGER);


-- query: SP_Desmarca_Prof_PAR
-- Every person of the profession Pcod waits for the profession day again.
UPDATE eleitor SET Profissao_Atualizado = 0
 WHERE Cod_profissao = CAST(trim(:Pcod) AS INTEGER) AND Profissao_Atualizado <> 0;

-- query: SP_EXCLUI_AGENDA_PROF_PAR
-- The profession-day entries of every person of the profession Pcod.
DELETE FROM Agenda
 WHERE Evento_ID = 2 AND Cod_eleitor IN
       (SELECT Cod_eleitor FROM eleitor WHERE Cod_profissao = CAST(trim(:Pcod) AS INTEGER));


-- query: Sp_agenda
-- Pdata "DD/MM/YYYY", Pano "YYYY": the entries of that day, yearly ones included.
SELECT a.hora, t.Desc_evento, a.Responsavel, a.obs, a.id
  FROM Agenda a LEFT JOIN tipo_evento t ON t.Id_Evento = a.Evento_ID
 WHERE a.Data = substr(:Pdata, 1, 5) AND (a.Ano IS NULL OR a.Ano = '' OR a.Ano = :Pano)
 ORDER BY coalesce(a.hora, ''), a.Responsavel, a.id;

-- query: Sp_agenda_2
-- As Sp_agenda, without the birthdays and profession days.
SELECT a.hora, t.Desc_evento, a.Responsavel, a.obs, a.id
  FROM Agenda a LEFT JOIN tipo_evento t ON t.Id_Evento = a.Evento_ID
 WHERE a.Data = substr(:Pdata, 1, 5) AND (a.Ano IS NULL OR a.Ano = '' OR a.Ano = :Pano)
   AND coalesce(a.Evento_ID, 0) NOT IN (1, 2)
 ORDER BY coalesce(a.hora, ''), a.Responsavel, a.id;

-- query: SP_Consulta_data_come
-- Pdata "DD/MM": the profession days, then the commemorative dates of that day.
SELECT desc_profissao FROM (
    SELECT 1 AS k, desc_profissao FROM profissao WHERE data_com = substr(:Pdata, 1, 5)
    UNION ALL
    SELECT 2 AS k, desc_profissao FROM Datas_Comemorativas WHERE data_com = substr(:Pdata, 1, 5))
 ORDER BY k, desc_profissao;

-- query: SP_LIsta_Datas_Na_Agenda
-- Pdata "dd/MM/yyyy", Pano "yyyy": the dates of that month with entries, and how many.
WITH dias(d) AS (SELECT 1 UNION ALL SELECT d + 1 FROM dias WHERE d < 31)
SELECT count(a.id) AS contardeid, a.Data
  FROM Agenda a
 WHERE a.Data IN (SELECT printf('%02d/', d) || substr(:Pdata, 4, 2) FROM dias)
   AND (a.Ano IS NULL OR a.Ano = '' OR a.Ano = :Pano)
 GROUP BY a.Data
 ORDER BY a.Data;

-- query: SP_LIsta_Tipos_Eventos_No_MES
-- Pdata "MM/YYYY", Pano "YYYY": the event types of that month's entries, and how many.
WITH dias(d) AS (SELECT 1 UNION ALL SELECT d + 1 FROM dias WHERE d < 31)
SELECT count(a.id) AS contardeid, t.Desc_evento
  FROM Agenda a JOIN tipo_evento t ON t.Id_Evento = a.Evento_ID
 WHERE a.Data IN (SELECT printf('%02d/', d) || substr(:Pdata, 1, 2) FROM dias)
   AND (a.Ano IS NULL OR a.Ano = '' OR a.Ano = :Pano)
 GROUP BY t.Id_Evento, t.Desc_evento
 ORDER BY t.Desc_evento;

-- query: sp_aGENDA_eXCLUI
DELETE FROM Agenda WHERE id = CAST(trim(:PID) AS INTEGER);


-- query: SP_LISTA_AGENDA_ID
SELECT a.Responsavel, t.Desc_evento, a.Data, a.Ano, a.hora, a.obs, a.Evento_ID
  FROM Agenda a LEFT JOIN tipo_evento t ON t.Id_Evento = a.Evento_ID
 WHERE a.id = CAST(trim(:Pcod) AS INTEGER);

-- query: SP_AGENDA_INC
INSERT INTO Agenda (Responsavel, Data, hora, Evento_ID, Ano, obs)
VALUES (:pResponsavel, :Pdata, :PHora, CAST(:pEvento_ID AS INTEGER), :Pano, :pObs);

-- query: SP_AGENDA_ALT
-- The entry keeps the person it was made for (Cod_eleitor).
UPDATE Agenda SET Responsavel = :pResponsavel, Data = :Pdata, hora = :PHora,
       Evento_ID = CAST(:pEvento_ID AS INTEGER), Ano = :Pano, obs = :pObs
 WHERE id = CAST(trim(:Pcod) AS INTEGER);

-- query: SP_AGENDA_ELEITOR
-- The person an automatic entry was made for (Cod_eleitor NULL for typed entries).
SELECT Cod_eleitor FROM Agenda WHERE id = CAST(trim(:PID) AS INTEGER) AND Cod_eleitor IS NOT NULL;

-- query: SP_LISTA_AGENDA_PEGA_ATUAL_ANO
-- The printout without the yearly entries: the entries of the year pano whose day falls from
-- pdata1 to pdata2 (both "DD/MM"), compared and ordered by month, then day. A first day
-- later in the year than the last one is a period across the year end: from the first day
-- to 31/12, then from 01/01 to the last day.
SELECT a.Data, a.hora AS Hora, a.Responsavel, t.Desc_evento AS Desc_Evento, a.obs AS Obs
  FROM (SELECT *, substr(Data, 4, 2) || substr(Data, 1, 2) AS md FROM Agenda) a
  LEFT JOIN tipo_evento t ON t.Id_Evento = a.Evento_ID
  JOIN (SELECT substr(:pdata1, 4, 2) || substr(:pdata1, 1, 2) AS de,
               substr(:pdata2, 4, 2) || substr(:pdata2, 1, 2) AS ate) p
 WHERE a.Ano = :pano
   AND CASE WHEN p.de <= p.ate THEN a.md BETWEEN p.de AND p.ate ELSE a.md >= p.de OR a.md <= p.ate END
 ORDER BY CASE WHEN a.md >= p.de THEN 0 ELSE 1 END, a.md, coalesce(a.hora, ''), a.Responsavel, a.id;

-- query: SP_LISTA_AGENDA_PEGA_TODOS
-- As SP_LISTA_AGENDA_PEGA_ATUAL_ANO, the yearly entries (no year) included.
SELECT a.Data, a.hora AS Hora, a.Responsavel, t.Desc_evento AS Desc_Evento, a.obs AS Obs
  FROM (SELECT *, substr(Data, 4, 2) || substr(Data, 1, 2) AS md FROM Agenda) a
  LEFT JOIN tipo_evento t ON t.Id_Evento = a.Evento_ID
  JOIN (SELECT substr(:pdata1, 4, 2) || substr(:pdata1, 1, 2) AS de,
               substr(:pdata2, 4, 2) || substr(:pdata2, 1, 2) AS ate) p
 WHERE (a.Ano IS NULL OR a.Ano = '' OR a.Ano = :pano)
   AND CASE WHEN p.de <= p.ate THEN a.md BETWEEN p.de AND p.ate ELSE a.md >= p.de OR a.md <= p.ate END
 ORDER BY CASE WHEN a.md >= p.de THEN 0 ELSE 1 END, a.md, coalesce(a.hora, ''), a.Responsavel, a.id;
