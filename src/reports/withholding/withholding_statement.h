#pragma once

#include "page_model.h"
#include "report.h"

#include <QDate>

namespace db {
class Connection;
class Dataset;
}

namespace withholding {

// TFrmEtatretenues, "Etat des retenues à la Source": the invoices of the period from which the
// client withheld tax, by number, with their totals.
QString statementSql(); // :du and :au
reports::Report statementReport(const QDate& du, const QDate& au);
reports::PageModel statementPages(db::Connection& connection, const QDate& du, const QDate& au);

// talvo-admin report etat-retenues.
void registerWithholdingReportCommands();
// talvo-admin certificat-retenue (a register entry) and certificat-facture (an invoice).
void registerCertificateCommands();

} // namespace withholding
