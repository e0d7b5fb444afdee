#pragma once

#include "list_report.h"

namespace insurance {

// "Etat des Sinistres": the claims declared in the period, with the total of their amounts; the
// command `talvo-admin report DATABASE sinistres --from --to` and the claims list's print menu.
reports::ListReportDecl claimsReport();

} // namespace insurance
