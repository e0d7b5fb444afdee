#pragma once

#include "page_model.h"
#include "report.h"

#include <QDate>

namespace db {
class Connection;
}

namespace statements {

// "Etat des Factures Non Reglées": the invoices not fully paid, after the opening balances not
// fully settled ("Solde. In."), grouped by the month of their date.
QString unpaidInvoicesSql();
reports::Report unpaidInvoicesReport(const QString& company, const QDate& today);
reports::PageModel unpaidInvoicesPages(db::Connection& connection, const QDate& today = QDate::currentDate());

} // namespace statements
