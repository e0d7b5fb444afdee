/*
 * Gives the clients' account statement by passing the client party to the shared party statement
 * code.
 */
#include "account_statement.h"

namespace statements {

reports::PageModel statementPages(db::Connection& connection, const StatementQuery& query)
{
    return parties::statementPages(connection, parties::clientParty(), query);
}

} // namespace statements
