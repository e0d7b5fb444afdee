#pragma once

#include "page_model.h"
#include "party_reports.h"

namespace db {
class Connection;
}

namespace purchases {

// The cheques and bills given to suppliers that fall due in a period: "Engagements envers les
// Fournisseurs" for every supplier (code 0), "Engagements Fournisseurs" when a supplier is named.
using DueQuery = parties::DueQuery;
reports::PageModel supplierDuePages(db::Connection& connection, const DueQuery& query);

// talvo-admin report: echeances-fournisseurs, echeances-fournisseur.
void registerSupplierDueCommands();

} // namespace purchases
