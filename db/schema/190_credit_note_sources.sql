-- The invoice a credit note's line was copied from ("Selection Fre"), so that the printed credit
-- note names the invoices it corrects. Empty for a line typed on the credit note itself.
ALTER TABLE CLIAVOIRDETAIL ADD NFACTUREORIGINE INTEGER;
