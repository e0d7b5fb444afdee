#pragma once

#include "page_model.h"
#include "report.h"

#include <QDate>
#include <vector>

namespace db {
class Connection;
}

namespace purchases {

// One line of the VAT summary: the net amount and the VAT of the purchase lines at one rate.
struct VatLine {
    double base = 0;
    double rate = 0;
    double vat = 0;
};
// The rates of the purchase lines of the invoices dated du to au, lowest first.
std::vector<VatLine> purchaseVatSummary(db::Connection& connection, const QDate& du, const QDate& au);

// "Liste des Factures d'Achats" of a period: every purchase invoice by number, its totals, and
// the VAT summary by rate; "Timbre" is each invoice's stamp duty.
reports::Report purchasesReport(const QDate& du, const QDate& au, const std::vector<VatLine>& vat);
reports::PageModel purchasesPages(db::Connection& connection, const QDate& du, const QDate& au);

// talvo-admin report: achats.
void registerPurchaseReportCommands();

} // namespace purchases
