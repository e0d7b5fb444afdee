#include "fleet_module.h"

#include "dataset_names.h"
#include "due_date_reports.h"
#include "fleet_tables.h"
#include "table_rules.h"

namespace {

void registerFleetTableRules()
{
    registerTableRules(ds::Icamionprogram, [](db::Dataset& d, TDataservice&) { installTruckProgramRules(d); });
}

} // namespace

// The declared reports bring their ribbon actions with their commands.
const AreaModule fleetModule{"fleet", &registerFleetTableRules, nullptr, &fleet::registerFleetReports};
