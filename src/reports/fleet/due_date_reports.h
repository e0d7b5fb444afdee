#pragma once

#include "list_report.h"

namespace fleet {

// "Etat des Echéances Camions" / "… Remorques": every vehicle with any of the dates it prints in
// the period, by registration.
reports::ListReportDecl truckDueDatesReport();
reports::ListReportDecl trailerDueDatesReport();


} // namespace fleet
