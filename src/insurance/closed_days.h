#pragma once

#include <QDate>
#include <QString>

namespace db {
class Connection;
class Dataset;
}

// A day is closed when CLOTURE holds its row with the flag "O". Read by a statement of its own,
// so that asking never moves or re-reads the closing screen's dataset.
bool isClosedDay(db::Connection& connection, const QDate& day);

// Closes every day from `from` to `to`, both included, all or none: a day that already has its
// row is set to "O" again, so that closing a period twice changes nothing. The user who closed is
// written on each day. Returns how many days the period holds (none when it ends before it starts).
int closePeriod(db::Connection& connection, const QDate& from, const QDate& to, const QString& user);

// The rules of icloture: OUINON reads "Oui" for a closed day and "Non" otherwise; a day posted
// from a screen records the user logged in.
inline constexpr char ouiNon[] = "OUINON";
void installClosingRules(db::Dataset& icloture);
