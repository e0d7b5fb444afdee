#include "fleet_module.h"

#include "dataservice.h"
#include "dataset_names.h"
#include "fleet_reports.h"
#include "fleet_screens.h"
#include "fleet_tables.h"
#include "itinerary_select.h"
#include "table_rules.h"

namespace {

void registerFleetTableRules()
{
    registerTableRules(ds::Icamionprogram, [](db::Dataset& d, TDataservice&) { installTruckProgramRules(d); });
    registerTableRules(ds::ITRANSPORT, [](db::Dataset& d, TDataservice&) { installTransportNoteRules(d); });
    registerTableRules(ds::iiteneraire, [](db::Dataset& d, TDataservice&) { installItineraryRules(d); });
    registerTableRules(ds::irapport, [](db::Dataset& d, TDataservice&) { installDailyReportRules(d); });
    registerTableRules(ds::IdepensesCamion, [](db::Dataset& d, TDataservice& m) {
        installDailyExpenseRules(d, [&m]() -> db::Dataset& { return m.dataset(ds::irapport); });
    });
}

} // namespace

// The declared reports bring their ribbon actions with their commands.
const AreaModule fleetModule{"fleet", &registerFleetTableRules, &registerFleetScreens, &fleet::registerFleetReports};
