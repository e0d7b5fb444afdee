#pragma once

#include "consumption.h"

#include <QString>
#include <memory>
#include <optional>

namespace db {
class Connection;
class Dataset;
}


// What the truck screen shows of a truck's past, each over a dataset of its own (never a shared
// one, so that another open screen keeps its rows): the maintenance records and, for one record
// (parameter NUMERO), their lines; the daily reports with the distance driven and the consumption.
namespace truck_history {
inline constexpr char KMPARCOURU[] = "KMPARCOURU";
inline constexpr char CONSOMMATION[] = "CONSOMMATION";

std::unique_ptr<db::Dataset> maintenanceRecords(db::Connection& connection); // parameter: the truck
std::unique_ptr<db::Dataset> maintenanceLines(db::Connection& connection);   // parameter: the record
std::unique_ptr<db::Dataset> dailyReports(db::Connection& connection);       // parameter: the truck
} // namespace truck_history
