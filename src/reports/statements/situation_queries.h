#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

namespace db {
class Connection;
}

namespace statements {

using Params = QList<std::pair<QString, QVariant>>;

// The first value of a one-row select, 0 when there is no row or the sum is empty.
double scalar(db::Connection& connection, const QString& sql, const Params& params);

// Runs a report's queries over the dates the user gave. A date the database cannot hold (or no
// date at all) is refused before any query, and a date the server refuses all the same is named
// in the message, so that the user knows which one to correct.
void withDates(const QList<QDate>& dates, const std::function<void()>& run);

// IDENTITE of the client; a report's refusal when the code is unknown.
QString clientName(db::Connection& connection, int client);

// The company's name as the reports head their pages.
QString companyName(db::Connection& connection);

inline const QString amountMask = QStringLiteral("#,##0.000");

} // namespace statements
