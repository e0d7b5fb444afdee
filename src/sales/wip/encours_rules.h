#pragma once

#include "search_sql.h"
#include "select_screen.h"
#include "service_choice.h"

#include <QList>
#include <QString>
#include <optional>

namespace db {
class Connection;
class Dataset;
}

// The rules of a work-in-progress item, kept out of the windows so that they can be checked alone.

// The search labels of the list: "N°", "Identité" and "Service".
const QList<SearchEntry>& encoursSearches();

// The chosen client becomes the item's: code, name, address, tax number, exemption, and RETENUEON
// from the client's RETENUE.
void applyClient(db::Dataset& item, const PickedRow& client);

// The rules of iencours (ENCOURSDETAIL), whatever screen writes it: a new item is dated today for a
// quantity of 1, empty amounts are stored as 0, and NETAPAYER shows TOTAL - MTRETENUE. The invoice
// number, the amount paid and the allocation mark are kept by the database and the payments: an
// item's update never writes them back.
void installEncoursRules(db::Dataset& iencours);
namespace wip {
inline constexpr QLatin1String NETAPAYER{"NETAPAYER"}; // iencours's calculated TOTAL - MTRETENUE
}
