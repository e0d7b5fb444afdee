#include "insurance_reports.h"

#include "claims_report.h"
#include "list_report_action.h"
#include "receipts_report.h"

namespace insurance {

void registerInsuranceReports()
{
    declareListReport(claimsReport());
    declareListReport(receiptsReport());
}

} // namespace insurance
