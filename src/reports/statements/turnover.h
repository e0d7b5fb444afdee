#pragma once

#include "page_model.h"
#include "report.h"

#include <QDate>
#include <vector>

namespace db {
class Connection;
}

namespace statements {

// "Chiffre d'Affaire / Facture": the invoices of a period and, under their totals, the amount
// excluding tax and the VAT of each rate.
struct Period {
    QDate du;
    QDate au;
};

struct VatLine {
    double rate = 0;
    double base = 0; // excluding tax
    double vat = 0;
};
// One line per rate used in the period, by rate; a rate whose base sums to nothing has none.
std::vector<VatLine> vatBreakdown(db::Connection& connection, const Period& period);

reports::Report turnoverReport(const Period& period, const std::vector<VatLine>& breakdown);
reports::PageModel turnoverPages(db::Connection& connection, const Period& period);

} // namespace statements
