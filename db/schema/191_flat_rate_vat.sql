-- A flat-rate company charges no VAT: the lines of its invoices take a rate of 0, whatever the
-- service or the screen proposed. The company is flat-rate when FORFAITAIREOUINON is '1'.
SET SQL DIALECT 1;

SET TERM ^ ;

CREATE TRIGGER CLIFACTUREDETAIL_FORFAIT FOR CLIFACTUREDETAIL
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM SOCIETE WHERE FORFAITAIREOUINON = '1')) THEN
  BEGIN
    NEW.TVA = 0;
    NEW.TVAREEL = 0;
  END
END^

SET TERM ; ^
