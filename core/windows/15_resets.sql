-- database: jov
-- The settings window's resets: everybody back to the starting state.

-- query: SP_LIMPA_STATUS_VOTO
-- Everybody back to "Em aberto"; observations stay.
UPDATE Tab_Situacao_Voto SET Tipo_VOTO = 0;

-- query: SP_LIMPA_STATUS_PLACA
-- 4 = "Não contactado"
UPDATE eleitor SET Placa = 4;

-- query: SP_LIMPA_STATUS_ADESIVO
UPDATE eleitor SET Adesivo = 4;
