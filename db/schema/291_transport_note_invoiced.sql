-- A note billed by an invoice line stays what the line billed: it cannot be deleted, and its
-- client, quantity, price, VAT rate and discount cannot change until no line bills it any more
-- (the invoice line deleted, or its invoice). A client whose code was changed takes his notes
-- with him: the note is the same.
SET SQL DIALECT 1;

CREATE EXCEPTION BON_FACTURE 'Ce bon de transport est facturé : il ne peut être ni supprimé ni modifié.';

SET TERM ^ ;

CREATE TRIGGER BONTRANSPORT_FACTURE FOR BONTRANSPORT
ACTIVE BEFORE UPDATE OR DELETE POSITION 5
AS
BEGIN
  IF (OLD.NFACTURE IS NULL) THEN
    EXIT;
  IF (NOT EXISTS (SELECT 1 FROM CLIFACTUREDETAIL D
                  WHERE D.NUMBONTRANSPORT = OLD.NUMERO AND D.NFACTURE = OLD.NFACTURE)) THEN
    EXIT;
  IF (DELETING) THEN
    EXCEPTION BON_FACTURE 'Ce bon est facturé (facture N° ' || OLD.NFACTURE
      || ') : il ne peut pas être supprimé.';
  IF (NEW.NFACTURE IS NOT NULL AND
      ((NEW.CLIENT IS DISTINCT FROM OLD.CLIENT AND EXISTS (SELECT 1 FROM CLIENT WHERE CLIENT = OLD.CLIENT))
       OR NEW.QUANTITE IS DISTINCT FROM OLD.QUANTITE OR NEW.PRIX IS DISTINCT FROM OLD.PRIX
       OR NEW.TVA IS DISTINCT FROM OLD.TVA OR NEW.REMISE IS DISTINCT FROM OLD.REMISE)) THEN
    EXCEPTION BON_FACTURE 'Ce bon est facturé (facture N° ' || OLD.NFACTURE
      || ') : son client, sa quantité, son prix, sa TVA et sa remise ne peuvent plus changer.';
END^

SET TERM ; ^
