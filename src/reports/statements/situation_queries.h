#pragma once

#include "party.h"

#include <QString>

namespace db {
class Connection;
}

namespace statements {

// A report's queries over the dates the user gave, refused before any query when the database
// cannot hold one.
using parties::withDates;

// IDENTITE of the client; a report's refusal when the code is unknown.
QString clientName(db::Connection& connection, int client);

// The company's name as the reports head their pages.
QString companyName(db::Connection& connection);

inline const QString amountMask = QStringLiteral("#,##0.000");

} // namespace statements
