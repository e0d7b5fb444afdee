#pragma once

#include "page_model.h"
#include "report.h"
#include "row_source.h"

#include <QDate>
#include <memory>

namespace db {
class Connection;
}

namespace statements {

// "Etat des soldes Clients" at a date. Without zeroBalances ("Solde Nul" unticked) a client whose
// balance, work in progress and instruments not yet due at the date add up to nothing is left out.
struct BalanceQuery {
    QDate date;
    bool zeroBalances = false;
};

// One row per client with a movement up to the date: CLIENT, IDENTITE, DEBIT, CREDIT, SOLDE,
// ENCOURS and ECHEANCE (null when nothing is still to fall due).
std::unique_ptr<reports::MemorySource> clientBalances(db::Connection& connection, const BalanceQuery& query);
reports::Report balancesReport(const QDate& date);
reports::PageModel balancesPages(db::Connection& connection, const BalanceQuery& query);

} // namespace statements
