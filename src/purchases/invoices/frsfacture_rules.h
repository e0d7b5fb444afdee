#pragma once

namespace db {
class Dataset;
}

// The rules of ifrsfacture (FRSFACTURE): a new purchase invoice is of type 1, dated today, with
// totals at 0 and the company's stamp duty (societe: the company row); before every post an empty
// HTAXE, TVA or TIMBRE is 0 and TOTAL is HTAXE + TVA + TIMBRE. The update never writes what the
// supplier payments keep (REGLE, IMPUTATION) nor the totals the database keeps from the lines.
void installFrsFactureRules(db::Dataset& ifrsfacture, const db::Dataset& societe);

// The rules of ifrsfacturedetail: empty quantities, prices, discounts and rates are stored as 0,
// and a line without ARTICLE never reaches the database.
void installFrsFactureDetailRules(db::Dataset& ifrsfacturedetail);
