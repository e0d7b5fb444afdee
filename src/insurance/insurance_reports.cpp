/*
 * Hands the claims and receipts list reports and the printed cash sheet to the shared report
 * declarations.
 */
#include "insurance_reports.h"

#include "cash_sheet_print.h"
#include "claims_report.h"
#include "document_print_action.h"
#include "list_report_action.h"
#include "receipts_report.h"

namespace insurance {

void registerInsuranceReports()
{
    declareListReport(claimsReport());
    declareListReport(receiptsReport());
    declareDocumentPrint(cashSheetPrint());
}

} // namespace insurance
