-- A password given when the database was made (the first administrator's) is known to whoever
-- made it: the program asks its user to choose another at login while MOTPASSEACHANGER is 'O'.
-- Any change of the password, from whatever screen, clears the request.
SET SQL DIALECT 1;

ALTER TABLE UTILISATEUR ADD MOTPASSEACHANGER CHAR(1);

SET TERM ^ ;

CREATE TRIGGER UTILISATEUR_MOTPASSE FOR UTILISATEUR
ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
  IF (NEW.MOTPASSE IS DISTINCT FROM OLD.MOTPASSE
      AND NEW.MOTPASSEACHANGER IS NOT DISTINCT FROM OLD.MOTPASSEACHANGER) THEN
    NEW.MOTPASSEACHANGER = NULL;
END^

SET TERM ; ^
