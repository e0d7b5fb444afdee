/*
 * Produces the clients' balances, both as rows and as laid-out pages, by passing the client party
 * to the shared party balances code.
 */
#include "client_balances.h"

namespace statements {

std::unique_ptr<reports::MemorySource> clientBalances(db::Connection& connection, const BalanceQuery& query)
{
    return parties::balances(connection, parties::clientParty(), query);
}

reports::PageModel balancesPages(db::Connection& connection, const BalanceQuery& query)
{
    return parties::balancesPages(connection, parties::clientParty(), query);
}

} // namespace statements
