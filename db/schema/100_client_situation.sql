-- Every movement of every client's account, and the client's situation at a date computed from
-- it, so that the payment screen and the client reports cannot disagree.
SET SQL DIALECT 1;

-- One row per movement. DEBIT is owed by the client (invoices, the opening balance, returned
-- unpaid instruments), CREDIT is settled (payments, discounts, credit notes). ENCOURS is work
-- not yet invoiced: once invoiced it is owed through the invoice instead. A cheque or bill
-- (TYPEE 7) carries its amount in ECHEANCE as well, to fall due on DATEEECHE.
-- An "Avoir" payment line only spends a credit note already counted as TYPEE 5, so its amount
-- is left out; a discount granted on any line is a credit of its own (TYPEE 4), never an amount
-- to fall due. A withholding certificate ("Retenue") settles like money, under its own name.
-- An opening balance without a date counts from the very first day.
CREATE VIEW SITUATION_CLIENT (CLIENT, TYPEE, NUMERO, DATEE, DATEEECHE, PIECE, DEBIT, CREDIT, ENCOURS, ECHEANCE)
AS
SELECT C.CLIENT, 3, C.CLIENT, COALESCE(C.DATEREPORT, CAST('1900-01-01' AS DATE)),
       COALESCE(C.DATEREPORT, CAST('1900-01-01' AS DATE)), CAST('Solde Initial' AS VARCHAR(80)),
       CAST(C.REPORT AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION),
       CAST(0 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION)
  FROM CLIENT C
 WHERE COALESCE(C.REPORT, 0) <> 0
UNION ALL
SELECT F.CLIENT, 2, F.NFACTURE, F.DATELE, F.DATELE, CAST(NULL AS VARCHAR(80)),
       F.TOTAL, 0, 0, 0
  FROM CLIFACTURE F
 WHERE F.CLIENT IS NOT NULL
UNION ALL
SELECT A.CLIENT, 5, A.NFACTURE, A.DATELE, A.DATELE, CAST(NULL AS VARCHAR(80)),
       0, A.TOTAL, 0, 0
  FROM CLIAVOIR A
 WHERE A.CLIENT IS NOT NULL
UNION ALL
SELECT E.CLIENT, 6, E.NUMERO, E.DATELE, E.DATELE, CAST(NULL AS VARCHAR(80)),
       0, 0, E.TOTAL, 0
  FROM ENCOURSDETAIL E
 WHERE E.CLIENT IS NOT NULL AND E.NFACTURE IS NULL
UNION ALL
SELECT R.CLIENT,
       CASE WHEN D.NATURE IN ('Chèque', 'Effet') THEN 7 WHEN D.NATURE = 'Impayé' THEN 8 ELSE 4 END,
       R.NREGLEMENT, R.DATELE, COALESCE(D.ECHEANCE, R.DATELE),
       CAST(TRIM(IIF(D.NATURE = 'Retenue', 'Retenue à la source', COALESCE(D.NATURE, '') || ' ' || COALESCE(D.PIECE, ''))
                 || ' ' || COALESCE(D.NUMEROPIECE, '')) AS VARCHAR(80)),
       CASE WHEN D.NATURE = 'Impayé' THEN COALESCE(D.MOTANT, 0) ELSE 0 END,
       CASE WHEN D.NATURE = 'Impayé' THEN 0 ELSE COALESCE(D.MOTANT, 0) END,
       0,
       CASE WHEN D.NATURE IN ('Chèque', 'Effet') THEN COALESCE(D.MOTANT, 0) ELSE 0 END
  FROM CLIENTREG R JOIN CLIENTREGDETAIL D ON D.NREGLEMENT = R.NREGLEMENT
 WHERE D.NATURE IS DISTINCT FROM 'Avoir' AND COALESCE(D.MOTANT, 0) <> 0
UNION ALL
SELECT R.CLIENT, 4, R.NREGLEMENT, R.DATELE, R.DATELE,
       CAST(TRIM('Remise ' || COALESCE(D.PIECE, '') || ' ' || COALESCE(D.NUMEROPIECE, '')) AS VARCHAR(80)),
       0, D.REMISE, 0, 0
  FROM CLIENTREG R JOIN CLIENTREGDETAIL D ON D.NREGLEMENT = R.NREGLEMENT
 WHERE COALESCE(D.REMISE, 0) <> 0;

CREATE INDEX SITUATION_CLIAVOIR ON CLIAVOIR (CLIENT);

SET TERM ^ ;

-- The client's situation at VDATELE, from the movements dated up to that day: the balance, the
-- work not yet invoiced, and the cheques and bills received that fall due after it. These are
-- the balances report's SOLDE, ENCOURS and "N. Echu" for that client at that date.
CREATE PROCEDURE SITUATIONCLIENT (VCLIENT INTEGER, VDATELE DATE)
RETURNS (VSOLDE DOUBLE PRECISION, VENCOURS DOUBLE PRECISION, VECHEANCE DOUBLE PRECISION)
AS
BEGIN
  SELECT ROUND(COALESCE(SUM(DEBIT - CREDIT), 0), 3), ROUND(COALESCE(SUM(ENCOURS), 0), 3),
         ROUND(COALESCE(SUM(CASE WHEN TYPEE = 7 AND DATEEECHE > :VDATELE THEN ECHEANCE ELSE 0 END), 0), 3)
    FROM SITUATION_CLIENT
   WHERE CLIENT = :VCLIENT AND DATEE <= :VDATELE
    INTO :VSOLDE, :VENCOURS, :VECHEANCE;
  SUSPEND;
END^

SET TERM ; ^
