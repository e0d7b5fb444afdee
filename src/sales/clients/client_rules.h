#pragma once

#include "search_sql.h"

#include <QDate>
#include <QList>
#include <QString>

namespace db {
class Dataset;
}

// The rules of the client file, kept out of the windows so that they can be checked alone.

// The search labels of the clients list: the column each one searches and its order.
const QList<SearchEntry>& clientSearches();

// The picker's statement for its three boxes (code, name, town); empty boxes add no condition.
SearchStatement clientPickerSql(const QString& code, const QString& identity, const QString& town);

// The tax flags of a client being created that nobody ticked: "0" for RETENUE, 0 for EXONORE and
// EXONERETIMBRE, as the unticked boxes show them. A row being modified keeps its nulls.
void setUntouchedFlags(db::Dataset& clients);

// The date picked beside the identity block goes into DATEREPORT only while the row is being
// inserted or edited. True when it was written.
bool applyCalendarDate(db::Dataset& clients, const QDate& date);

// A client code typed in a document. Text that is not a whole number is no code: not found,
// never a conversion error. On success the dataset is positioned on the client.
bool findClientByCode(db::Dataset& clients, const QString& typed);
