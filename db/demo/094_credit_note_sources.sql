-- The demonstration credit notes correct lines of the clients' invoices, as "Selection Fre" would
-- have copied them: the electronic credit note refers to the invoice it corrects.
SET SQL DIALECT 1;

UPDATE CLIAVOIRDETAIL SET NFACTUREORIGINE = 1 WHERE NFACTURE = 1 AND LG = 1;
UPDATE CLIAVOIRDETAIL SET NFACTUREORIGINE = 2 WHERE NFACTURE = 2 AND LG = 1;
