-- The purchases line by line with their invoice's date, for the VAT summary of the purchases
-- report: the net amount and the VAT of each line at its rate.
SET SQL DIALECT 1;

CREATE VIEW VUEACHAT (NFACTURE, LG, DATEFACT, FOURNIS, ARTICLE, TVA, MTOTNETHT, MTVA)
AS
SELECT F.NFACTURE, L.LG, F.DATELE, F.FOURNIS, L.ARTICLE, COALESCE(L.TVA, 0), L.HTAXE, L.MTVA
  FROM FRSFACTURE F
  JOIN FRSFACTUREDETAIL L ON L.NFACTURE = F.NFACTURE;
