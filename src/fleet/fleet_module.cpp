/*
 * Registers the rules of the fleet's tables and bundles them with the fleet screens and reports
 * into fleetModule. registerFleetTableRules ties each dataset name to an installer that adds that
 * table's event handlers. Only the expenses installer uses the data service, to reach irapport.
 */
#include "fleet_module.h"

#include "control_labels.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "fleet_reports.h"
#include "fleet_screens.h"
#include "fleet_tables.h"
#include "itinerary_select.h"
#include "maintenance_rules.h"
#include "table_rules.h"
#include "visit_screens.h"

namespace {

void registerFleetTableRules()
{
    registerTableRules(ds::Icamionprogram, [](db::Dataset& d, TDataservice&) { installTruckProgramRules(d); });
    registerTableRules(ds::ITRANSPORT, [](db::Dataset& d, TDataservice&) { installTransportNoteRules(d); });
    registerTableRules(ds::iiteneraire, [](db::Dataset& d, TDataservice&) { installItineraryRules(d); });
    registerTableRules(ds::irapport, [](db::Dataset& d, TDataservice&) { installDailyReportRules(d); });
    // The function handed to installDailyExpenseRules keeps a reference to the data service.
    // irapport is looked up each time an expense is inserted, not when the rules are installed, so
    // the service must outlive the expenses dataset.
    registerTableRules(ds::IdepensesCamion, [](db::Dataset& d, TDataservice& m) {
        installDailyExpenseRules(d, [&m]() -> db::Dataset& { return m.dataset(ds::irapport); });
    });
    registerTableRules(ds::ientretien, [](db::Dataset& d, TDataservice&) { maintenance::installRecordRules(d); });
    registerTableRules(ds::Ientretiendetail, [](db::Dataset& d, TDataservice&) { maintenance::installLineRules(d); });
    registerTableRules(ds::ivisite, [](db::Dataset& d, TDataservice&) { installVisitRules(d); });
    // The control labels get their next-order rule from control_labels.
    registerTableRules(ds::iparametrecontrole, [](db::Dataset& d, TDataservice&) { installControlLabelRules(d); });
}

} // namespace

// The declared reports bring their ribbon actions with their commands.
const AreaModule fleetModule{"fleet", &registerFleetTableRules, &registerFleetScreens, &fleet::registerFleetReports};
