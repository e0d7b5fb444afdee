#pragma once

#include "list_screen.h"

#include <QList>
#include <utility>

// What the lists of trucks and of trailers share: the same columns, searches and buttons over
// their own table.
enum class VehicleKind { Truck, Trailer };
ListScreenDecl vehicleListDecl(VehicleKind kind);

// "Imprimer" popping up a menu of reports, each opened by its registered name (the report asks
// for its period itself); a name not registered yet opens nothing.
void addPrintMenu(ListScreen& list, const QList<std::pair<QString, QString>>& entries);

// The first column of a select's rows as texts, for a drop-down (trailers, maintenance types);
// none when the database fails, which is shown.
QStringList storedValues(const QString& sql);
