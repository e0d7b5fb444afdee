-- A supplier's situation at a date, as the supplier payment screen takes it. It is summed from the
-- movements of SITUATION_FOURNIS, the view the supplier reports read, so that the payment screen
-- and the reports cannot disagree:
--   VSOLDE    what the statement's brought-forward balance counts (debit - credit, every kind but
--             the credit-note spending lines 5 and 6), dated up to VDATELE;
--   VECHEANCE bills given up to VDATELE and not yet due at it (the balances' "N. Echu");
--   VENCOURS  cheques given up to VDATELE and not yet due at it.
SET SQL DIALECT 1;

SET TERM ^ ;

CREATE PROCEDURE SITUATIONFRS (VCLIENT INTEGER, VDATELE DATE)
RETURNS (VSOLDE DOUBLE PRECISION, VENCOURS DOUBLE PRECISION, VECHEANCE DOUBLE PRECISION)
AS
BEGIN
  SELECT SUM(CASE WHEN TYPEE NOT IN (5, 6) THEN DEBIT - CREDIT ELSE 0 END),
         SUM(CASE WHEN DATEEECHE > :VDATELE THEN ENCOURS ELSE 0 END),
         SUM(CASE WHEN DATEEECHE > :VDATELE THEN ECHEANCE ELSE 0 END)
    FROM SITUATION_FOURNIS
   WHERE FOURNIS = :VCLIENT AND DATEE <= :VDATELE
    INTO :VSOLDE, :VENCOURS, :VECHEANCE;
  VSOLDE = COALESCE(VSOLDE, 0);
  VENCOURS = COALESCE(VENCOURS, 0);
  VECHEANCE = COALESCE(VECHEANCE, 0);
END^

SET TERM ; ^
