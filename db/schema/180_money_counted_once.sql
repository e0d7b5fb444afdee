-- Money counted once in the payment cycle.
--
-- A returned cheque or bill ("Impayé") is new debt on the statement and comes off the account it
-- had been paid into; it is never money to allocate, so a payment's TOTALREG leaves it out.
--
-- A payment allocates no more than its own lines: what an earlier payment left to allocate (the
-- REPORT shown on a new one) stays on the earlier payment, to be allocated there. The database
-- refuses an allocation beyond what its payment received, whoever writes it.
--
-- Work in progress settled directly is not invoiced until its allocations are cancelled: invoiced,
-- it is owed through the invoice, and its settlement would be left behind on the item. An invoiced
-- item takes no allocation either.
SET SQL DIALECT 1;

-- The paid part of each client's opening balance: what the client's payments received and did
-- not allocate to documents settles the opening balance first, up to its amount. So the unpaid
-- list and the statement agree for a client whose payments cover the opening balance.
CREATE VIEW SOLDE_INITIAL_CLIENT (CLIENT, IDENTITE, REPORT, DATEREPORT, REGLE)
AS
SELECT CLIENT, IDENTITE, REPORT, DATEREPORT, IIF(LIBRE > REPORT, REPORT, IIF(LIBRE > 0, LIBRE, 0))
  FROM (SELECT C.CLIENT, C.IDENTITE, CAST(C.REPORT AS DOUBLE PRECISION) AS REPORT, C.DATEREPORT,
               COALESCE((SELECT SUM(COALESCE(R.TOTALREG, 0) + COALESCE(R.TOTALREMISE, 0))
                           FROM CLIENTREG R WHERE R.CLIENT = C.CLIENT), 0)
             - COALESCE((SELECT SUM(A.IMPUTATION) FROM CLIENTREGFACT A JOIN CLIENTREG R ON R.NREGLEMENT = A.NREGLEMENT
                          WHERE R.CLIENT = C.CLIENT), 0)
             - COALESCE((SELECT SUM(A.IMPUTATION) FROM CLIENTREENCOURS A JOIN CLIENTREG R ON R.NREGLEMENT = A.NREGLEMENT
                          WHERE R.CLIENT = C.CLIENT), 0) AS LIBRE
          FROM CLIENT C
         WHERE COALESCE(C.REPORT, 0) <> 0) S;

CREATE EXCEPTION REGLEMENT_EPUISE 'Ce règlement n''a plus assez de montant à imputer : ses affectations ne peuvent pas dépasser ce qu''il a reçu. Actualisez le règlement, puis refaites l''affectation.';
CREATE EXCEPTION ENCOURS_REGLE 'Cet encours est déjà réglé : annulez ses affectations dans le règlement avant de l''importer dans une facture.';
CREATE EXCEPTION ENCOURS_FACTURE 'Cet encours est facturé : affectez le règlement à sa facture.';

SET TERM ^ ;

ALTER TRIGGER CLIENTREG_TOTAUX
AS
DECLARE VARIABLE N INTEGER;
DECLARE VARIABLE MONTANT DOUBLE PRECISION;
DECLARE VARIABLE REMISE DOUBLE PRECISION;
BEGIN
  SELECT COUNT(*), SUM(IIF(NATURE = 'Impayé', 0, MOTANT)), SUM(REMISE)
    FROM CLIENTREGDETAIL WHERE NREGLEMENT = OLD.NREGLEMENT
    INTO :N, :MONTANT, :REMISE;
  IF (N > 0) THEN
  BEGIN
    NEW.TOTALREG = ROUND(COALESCE(MONTANT, 0), 3);
    NEW.TOTALREMISE = ROUND(COALESCE(REMISE, 0), 3);
  END
END^

ALTER TRIGGER FRSREG_TOTAUX
AS
DECLARE VARIABLE N INTEGER;
DECLARE VARIABLE MONTANT DOUBLE PRECISION;
DECLARE VARIABLE REMISE DOUBLE PRECISION;
BEGIN
  SELECT COUNT(*), SUM(IIF(NATURE = 'Impayé', 0, MONTANT)), SUM(REMISE)
    FROM FRSREGDETAIL WHERE NREGLEMENT = OLD.NREGLEMENT
    INTO :N, :MONTANT, :REMISE;
  IF (N > 0) THEN
  BEGIN
    NEW.TOTALREG = ROUND(COALESCE(MONTANT, 0), 3);
    NEW.TOTALREMISE = ROUND(COALESCE(REMISE, 0), 3);
  END
END^

-- What a client payment allocated, to invoices and work in progress together, stays within what
-- it received. Only what raises an allocation is checked; a row whose payment is not stored is
-- left to the payment's own rules.
CREATE TRIGGER CLIENTREGFACT_RECU FOR CLIENTREGFACT
ACTIVE AFTER INSERT OR UPDATE POSITION 2
AS
BEGIN
  IF (COALESCE(NEW.IMPUTATION, 0) > 0
      AND (INSERTING OR COALESCE(NEW.IMPUTATION, 0) > COALESCE(OLD.IMPUTATION, 0))) THEN
    IF (EXISTS (SELECT 1 FROM CLIENTREG R
                WHERE R.NREGLEMENT = NEW.NREGLEMENT
                  AND COALESCE((SELECT SUM(IMPUTATION) FROM CLIENTREGFACT A WHERE A.NREGLEMENT = R.NREGLEMENT), 0)
                    + COALESCE((SELECT SUM(IMPUTATION) FROM CLIENTREENCOURS A WHERE A.NREGLEMENT = R.NREGLEMENT), 0)
                    > COALESCE(R.TOTALREG, 0) + COALESCE(R.TOTALREMISE, 0) + 0.0005)) THEN
      EXCEPTION REGLEMENT_EPUISE;
END^

CREATE TRIGGER CLIENTREENCOURS_RECU FOR CLIENTREENCOURS
ACTIVE AFTER INSERT OR UPDATE POSITION 2
AS
BEGIN
  IF (COALESCE(NEW.IMPUTATION, 0) > 0
      AND (INSERTING OR COALESCE(NEW.IMPUTATION, 0) > COALESCE(OLD.IMPUTATION, 0))) THEN
  BEGIN
    IF (EXISTS (SELECT 1 FROM ENCOURSDETAIL WHERE NUMERO = NEW.NENCOURS AND NFACTURE IS NOT NULL)) THEN
      EXCEPTION ENCOURS_FACTURE;
    IF (EXISTS (SELECT 1 FROM CLIENTREG R
                WHERE R.NREGLEMENT = NEW.NREGLEMENT
                  AND COALESCE((SELECT SUM(IMPUTATION) FROM CLIENTREGFACT A WHERE A.NREGLEMENT = R.NREGLEMENT), 0)
                    + COALESCE((SELECT SUM(IMPUTATION) FROM CLIENTREENCOURS A WHERE A.NREGLEMENT = R.NREGLEMENT), 0)
                    > COALESCE(R.TOTALREG, 0) + COALESCE(R.TOTALREMISE, 0) + 0.0005)) THEN
      EXCEPTION REGLEMENT_EPUISE;
  END
END^

CREATE TRIGGER FRSREGFACT_RECU FOR FRSREGFACT
ACTIVE AFTER INSERT OR UPDATE POSITION 2
AS
BEGIN
  IF (COALESCE(NEW.IMPUTATION, 0) > 0
      AND (INSERTING OR COALESCE(NEW.IMPUTATION, 0) > COALESCE(OLD.IMPUTATION, 0))) THEN
    IF (EXISTS (SELECT 1 FROM FRSREG R
                WHERE R.NREGLEMENT = NEW.NREGLEMENT
                  AND (SELECT SUM(A.IMPUTATION) FROM FRSREGFACT A WHERE A.NREGLEMENT = R.NREGLEMENT)
                      > COALESCE(R.TOTALREG, 0) + COALESCE(R.TOTALREMISE, 0) + 0.0005)) THEN
      EXCEPTION REGLEMENT_EPUISE;
END^

CREATE TRIGGER ENCOURSDETAIL_FACTURE_REGLE FOR ENCOURSDETAIL
ACTIVE BEFORE UPDATE POSITION 20
AS
BEGIN
  IF (NEW.NFACTURE IS NOT NULL AND OLD.NFACTURE IS NULL
      AND EXISTS (SELECT 1 FROM CLIENTREENCOURS WHERE NENCOURS = OLD.NUMERO AND COALESCE(IMPUTATION, 0) > 0.0005)) THEN
    EXCEPTION ENCOURS_REGLE 'L''encours N°' || OLD.NUMERO || ' est déjà réglé : annulez ses affectations dans le règlement avant de l''importer dans une facture.';
END^

SET TERM ; ^
