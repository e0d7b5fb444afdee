-- A document is never settled beyond its total. Two workstations allocating to one document at once
-- each read the same unpaid amount before writing; the second allocation's update of REGLE waits
-- for the first to commit, runs again, and sees both, so the check here catches what the screens
-- cannot. Half a millime of slack absorbs the binary rounding of totals kept as DOUBLE PRECISION.
-- Only what raises a document's REGLE is checked: an allocation lowered, or carried along when its
-- document is renumbered, passes whatever the document holds.
SET SQL DIALECT 1;

CREATE EXCEPTION REGLEMENT_DEPASSE 'Ce règlement dépasse le total de la pièce : elle est déjà réglée en tout ou en partie, peut-être depuis un autre poste. Actualisez la liste des pièces, puis refaites l''affectation.';

SET TERM ^ ;

CREATE TRIGGER CLIENTREGFACT_PLAFOND FOR CLIENTREGFACT
ACTIVE AFTER INSERT OR UPDATE POSITION 1
AS
BEGIN
  IF (COALESCE(NEW.IMPUTATION, 0) > 0
      AND (INSERTING OR COALESCE(NEW.IMPUTATION, 0) > COALESCE(OLD.IMPUTATION, 0)
           OR (NEW.NFACTURE IS DISTINCT FROM OLD.NFACTURE
               AND EXISTS (SELECT 1 FROM CLIFACTURE WHERE NFACTURE = OLD.NFACTURE)))) THEN
    IF (EXISTS (SELECT 1 FROM CLIFACTURE WHERE NFACTURE = NEW.NFACTURE
                AND COALESCE(REGLE, 0) > TOTAL + 0.0005)) THEN
      EXCEPTION REGLEMENT_DEPASSE;
END^

CREATE TRIGGER CLIENTREENCOURS_PLAFOND FOR CLIENTREENCOURS
ACTIVE AFTER INSERT OR UPDATE POSITION 1
AS
BEGIN
  IF (COALESCE(NEW.IMPUTATION, 0) > 0
      AND (INSERTING OR COALESCE(NEW.IMPUTATION, 0) > COALESCE(OLD.IMPUTATION, 0)
           OR (NEW.NENCOURS IS DISTINCT FROM OLD.NENCOURS
               AND EXISTS (SELECT 1 FROM ENCOURSDETAIL WHERE NUMERO = OLD.NENCOURS)))) THEN
    IF (EXISTS (SELECT 1 FROM ENCOURSDETAIL WHERE NUMERO = NEW.NENCOURS
                AND COALESCE(REGLE, 0) > TOTAL + 0.0005)) THEN
      EXCEPTION REGLEMENT_DEPASSE;
END^

CREATE TRIGGER FRSREGFACT_PLAFOND FOR FRSREGFACT
ACTIVE AFTER INSERT OR UPDATE POSITION 1
AS
BEGIN
  IF (COALESCE(NEW.IMPUTATION, 0) > 0
      AND (INSERTING OR COALESCE(NEW.IMPUTATION, 0) > COALESCE(OLD.IMPUTATION, 0)
           OR (NEW.NFACTURE IS DISTINCT FROM OLD.NFACTURE
               AND EXISTS (SELECT 1 FROM FRSFACTURE WHERE NFACTURE = OLD.NFACTURE)))) THEN
    IF (EXISTS (SELECT 1 FROM FRSFACTURE WHERE NFACTURE = NEW.NFACTURE
                AND COALESCE(REGLE, 0) > COALESCE(TOTAL, 0) + 0.0005)) THEN
      EXCEPTION REGLEMENT_DEPASSE;
END^

SET TERM ; ^
