-- database: CEP
-- The postal-code base: one row per postal code and street.

CREATE TABLE CEP (
    CEP TEXT NOT NULL,            -- 8 digits
    ENDERECO TEXT,
    Bairro TEXT,
    cidade TEXT,
    UF TEXT
);
CREATE INDEX CEP_por_codigo ON CEP (CEP);
CREATE INDEX CEP_por_endereco ON CEP (ENDERECO);

-- query: SP_PCEP
SELECT cidade, UF, ENDERECO AS Endereco, Bairro FROM CEP WHERE CEP = :Pcep;
