#include "insurance_reports.h"

#include "claims_report.h"
#include "list_report_action.h"

namespace insurance {

void registerClaimsReport()
{
    declareListReport(claimsReport());
}

} // namespace insurance
