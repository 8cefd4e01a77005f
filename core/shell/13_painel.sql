-- database: jov
-- The main window's side panel.

-- query: SP_TOTAL_CADASTRADOS
SELECT count(*) AS tot FROM eleitor;

-- query: SP_LIsta_Tipos_Eventos_No_dia
-- Today's agenda entries by event type; entries without a year recur every year.
SELECT count(a.id) AS contardeid, t.Desc_evento
FROM Agenda a JOIN tipo_evento t ON t.Id_Evento = a.Evento_ID
WHERE a.Data = :Pdata AND (a.Ano IS NULL OR a.Ano = '' OR a.Ano = :Pano)
GROUP BY t.Id_Evento, t.Desc_evento
ORDER BY t.Desc_evento;
