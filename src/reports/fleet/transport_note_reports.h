#pragma once

#include "list_report.h"

namespace fleet {

// The transport note reports of a period, by date. Each line's "Total" is what its invoice line
// will bill before VAT (quantity times price to the millime, less the discount), and the sums
// add those lines and their VAT as the invoice will.
reports::ListReportDecl transportNotesReport();            // bons-transport: every note
reports::ListReportDecl transportNotesNotInvoicedReport(); // bons-transport-non-factures
reports::ListReportDecl clientNotesReport();               // bons-transport-client --client N
reports::ListReportDecl clientNotesNotInvoicedReport();    // bons-transport-client-non-factures --client N
reports::ListReportDecl truckNotesReport();                // bons-transport-camion --camion M
reports::ListReportDecl driverNotesReport();               // bons-transport-chauffeur --chauffeur C, with the bonuses
// bons-a-facturer --client N: what a client's next invoice will bill, the statement he is sent.
reports::ListReportDecl notesToInvoiceReport();

} // namespace fleet
