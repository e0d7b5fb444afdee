#pragma once

#include "page_model.h"
#include "party_reports.h"

namespace db {
class Connection;
}

namespace statements {

// "Relevé de compte Client" of one client over a period, the clients' party statement.
using StatementQuery = parties::StatementQuery;
reports::PageModel statementPages(db::Connection& connection, const StatementQuery& query);

} // namespace statements
