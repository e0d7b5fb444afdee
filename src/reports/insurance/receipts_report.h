#pragma once

#include "list_report.h"

namespace insurance {

// "Etat des Quittances": the period's premium receipts with their premiums, taxes, fees, stamp
// duty and amount, and the totals of each (`talvo-admin report BASE quittances`).
reports::ListReportDecl receiptsReport();

} // namespace insurance
