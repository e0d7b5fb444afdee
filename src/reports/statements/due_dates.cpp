/*
 * Gives the clients' due-date pages by passing the client party to the shared party code.
 */
#include "due_dates.h"

namespace statements {

reports::PageModel dueDatesPages(db::Connection& connection, const DueDateQuery& query)
{
    return parties::duesPages(connection, parties::clientParty(), query);
}

} // namespace statements
