#pragma once

#include "page_model.h"
#include "party_reports.h"
#include "row_source.h"

#include <memory>

namespace db {
class Connection;
}

namespace purchases {

// The suppliers' party reports: "Liste des Fournisseurs", "Soldes Fournisseurs" at a date and the
// "Relevé de Compte Fournisseur" of one supplier over a period.
using BalanceQuery = parties::BalanceQuery;
using StatementQuery = parties::StatementQuery;
using StatementOpening = parties::StatementOpening;

reports::PageModel supplierListPages(db::Connection& connection);
// One row per supplier: FOURNIS, IDENTITE, DEBIT, CREDIT, SOLDE and ECHEANCE (null when none is due).
std::unique_ptr<reports::MemorySource> supplierBalances(db::Connection& connection, const BalanceQuery& query);
reports::PageModel supplierBalancesPages(db::Connection& connection, const BalanceQuery& query);
StatementOpening statementOpening(db::Connection& connection, const StatementQuery& query);
reports::PageModel supplierStatementPages(db::Connection& connection, const StatementQuery& query);

// IDENTITE of the supplier; a report's refusal when the code is unknown.
QString supplierName(db::Connection& connection, int supplier);

// talvo-admin report: liste-fournisseurs, soldes-fournisseurs, releve-fournisseur.
void registerSupplierReportCommands();

} // namespace purchases
