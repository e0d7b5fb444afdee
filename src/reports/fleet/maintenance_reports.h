#pragma once

#include "list_report.h"

namespace fleet {

// The maintenance records of the period, all trucks ("depenses-camions") or one
// ("depenses-camion --camion M"), by number, with the totals of labour and parts. The parts
// amount is kept with its VAT, and the captions say so.
reports::ListReportDecl truckExpensesReport();
reports::ListReportDecl oneTruckExpensesReport();

// The programme rows falling due: by date in the period, or by km once the last change's km plus
// the interval is at most the truck's index plus K. By truck, then due date or km, then article.
reports::ListReportDecl programmeByDateReport();
reports::ListReportDecl programmeByKmReport();

} // namespace fleet
