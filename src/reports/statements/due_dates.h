#pragma once

#include "page_model.h"
#include "party_reports.h"

namespace db {
class Connection;
}

namespace statements {

// The cheques and bills received from clients that fall due in a period: of every client
// ("Echéances des Clients", client 0) or of one ("Echéances Client").
using DueDateQuery = parties::DueQuery;
reports::PageModel dueDatesPages(db::Connection& connection, const DueDateQuery& query);

} // namespace statements
