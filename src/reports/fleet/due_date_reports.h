#pragma once

#include "list_report.h"

namespace fleet {

// "Etat des Echéances Camions" / "… Remorques": every vehicle with any of the dates it prints in
// the period, by registration.
reports::ListReportDecl truckDueDatesReport();
reports::ListReportDecl trailerDueDatesReport();

// Their commands (echeances-camions, echeances-remorques) and their actions: EtatGlobalEcheances
// (the trucks, from the fleet reports menu and the truck list) and EtatEcheancesRemorques (the
// trailer list's print button).
void registerFleetReports();

} // namespace fleet
