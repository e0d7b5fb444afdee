-- A transport note names its truck by the registration the truck is stored under, which may be
-- 15 characters long.
SET SQL DIALECT 1;

ALTER TABLE BONTRANSPORT ALTER COLUMN MATRICULE TYPE VARCHAR(15);
