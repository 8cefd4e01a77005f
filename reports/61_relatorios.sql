-- database: jov
-- The filtered person reports: the dependant count the selection joins, and the saved
-- queries behind the report window's zone and section lists.

-- One row per person with dependants: the person's code and the number of dependants.
CREATE VIEW "0_SP_CONTAR_DEPS" AS
    SELECT Cod_Eleitor, COUNT(Nome) AS CONTAR_DEPS FROM Tab_DEP GROUP BY Cod_Eleitor;

-- Voting places by name (the place filter and its list).
CREATE INDEX TAB_LOCAL_VOTACAO_local ON TAB_LOCAL_VOTACAO (LOCAL_VOTACAO);

-- query: 0_SP_CONTAR_DEPS
SELECT Cod_Eleitor, CONTAR_DEPS FROM "0_SP_CONTAR_DEPS";

-- query: sp_combo_zona
-- The zones in use by people, each once, in order.
SELECT DISTINCT lv.Zona AS zona
  FROM TAB_LOCAL_VOTACAO lv
 WHERE lv.Zona IS NOT NULL
   AND EXISTS (SELECT 1 FROM eleitor e WHERE e.Local_ID = lv.ID_LOCAL_VOTACAO)
 ORDER BY lv.Zona;
