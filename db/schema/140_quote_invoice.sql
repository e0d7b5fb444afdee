-- A quote remembers the invoice it was turned into, so that a second invoice
-- is made only when the user asks for it again.
SET SQL DIALECT 1;

ALTER TABLE CLIENTDEVIS ADD NUMFACTURE INTEGER;
