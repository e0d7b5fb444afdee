#include "fleet_module.h"

#include "dataset_names.h"
#include "fleet_screens.h"
#include "fleet_tables.h"
#include "table_rules.h"

namespace {

void registerFleetTableRules()
{
    registerTableRules(ds::Icamionprogram, [](db::Dataset& d, TDataservice&) { installTruckProgramRules(d); });
}

} // namespace

const AreaModule fleetModule{"fleet", &registerFleetTableRules, &registerFleetScreens, nullptr};
