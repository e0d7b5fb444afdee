#pragma once

#include "document_print.h"

namespace fleet {

// The printed daily report (`talvo-admin rapport-journalier`): its header from the report's row,
// the legs as lines, then the expenses with their total, the times and distances against the
// itineraries' (a leg without itinerary counting 0), and the fuel block.
const reports::DocumentPrintDecl& dailyReportPrint();

} // namespace fleet
