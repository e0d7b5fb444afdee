#pragma once

#include "page_model.h"
#include "party_reports.h"
#include "row_source.h"

#include <memory>

namespace db {
class Connection;
}

namespace statements {

// "Etat des soldes Clients" at a date, the clients' party balances. Without zeroBalances ("Solde
// Nul" unticked) a client whose balance, work in progress and instruments not yet due at the date
// add up to nothing is left out.
using BalanceQuery = parties::BalanceQuery;

// One row per client with a movement up to the date: CLIENT, IDENTITE, DEBIT, CREDIT, SOLDE,
// ENCOURS and ECHEANCE (null when nothing is still to fall due).
std::unique_ptr<reports::MemorySource> clientBalances(db::Connection& connection, const BalanceQuery& query);
reports::PageModel balancesPages(db::Connection& connection, const BalanceQuery& query);

} // namespace statements
