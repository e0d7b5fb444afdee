/*
 * Prints the periodic statement of withholdings: the client invoices dated within a period whose
 * withholding amount is above zero, ordered by invoice number. statementPages binds the two dates
 * into statementSql and lays the rows out with statementReport. That layout shows the number,
 * date, client and name, then the total, base, withholding and net, with a grand total for each
 * amount. The command-line entries for this statement and for both kinds of certificate are
 * registered here as well.
 */
#include "withholding_statement.h"

#include "columns.h"
#include "dataset_source.h"
#include "db/dataset.h"
#include "layout.h"
#include "document_commands.h"
#include "report_commands.h"
#include "withholding_certificate.h"

namespace withholding {

using reports::col;
using reports::Context;

namespace {

namespace inv = ::col::clifacture;

} // namespace

QString statementSql()
{
    return QStringLiteral("select * from CLIFACTURE where DATELE between :du and :au and mtretenue > 0 "
                          "order by nfacture");
}

reports::Report statementReport(const QDate& du, const QDate& au)
{
    reports::Report r;
    r.title = QStringLiteral("Etat des Retenues");
    r.page = reports::PageSetup::a4();
    const double w = r.page.contentWidth();
    r.pageHeader.height = 22;
    r.pageHeader.text({0, 0, w, 9}, QStringLiteral("Etat des retenues à la Source")).size(16).bold().center();
    r.pageHeader.text({0, 13, 12, 6}, QStringLiteral("Du : ")).bold();
    r.pageHeader.text({12, 13, 30, 6}, reports::dateText(du));
    r.pageHeader.text({50, 13, 12, 6}, QStringLiteral("Au : ")).bold();
    r.pageHeader.text({62, 13, 30, 6}, reports::dateText(au));

    const QString mask = QStringLiteral("#,##0.000");
    const auto net = [](const Context& c) {
        return QVariant(c.number(inv::TOTAL) - c.number(inv::MTRETENUE));
    };
    // The four amount columns share the width to the right of x 102 equally.
    const double xAmounts = 102, a = (w - xAmounts) / 4;
    r.columnHeader.height = 8;
    r.detail.height = 6;
    const struct {
        double x, width;
        const char* caption;
        QLatin1String column;
    } columns[] = {{0, 14, "N°", inv::NFACTURE}, {14, 22, "Date", inv::DATELE}, {36, 14, "Client", inv::CLIENT},
                   {50, xAmounts - 50, "Identité", inv::IDENTITE}};
    for (const auto& c : columns) {
        r.columnHeader.text({c.x, 0, c.width, 8}, QString::fromUtf8(c.caption)).bold().framed();
        const QString column = c.column;
        // Only the date needs formatting through dateText; the other identity columns print the
        // raw value in a cell one unit narrower than their header.
        if (column == inv::DATELE)
            r.detail.field({c.x, 0, c.width, 6}, [](const Context& ctx) {
                return QVariant(reports::dateText(ctx.value(inv::DATELE).toDate()));
            });
        else
            r.detail.field({c.x, 0, c.width - 1, 6}, col(column));
    }
    // name is the key of the amount's total. NET is not a column of CLIFACTURE, so the net takes
    // the lambda as its value and a name of its own.
    const struct {
        const char* caption;
        QLatin1String name;
        reports::Expr value;
    } amounts[] = {{"Total TTC", inv::TOTAL, col(inv::TOTAL)},
                   {"Base Retenue", inv::BASERETENUE, col(inv::BASERETENUE)},
                   {"Retenue", inv::MTRETENUE, col(inv::MTRETENUE)},
                   {"Net à Payer", QLatin1String("NET"), net}};
    r.summary.height = 9;
    r.summary.line({0, 1}, {w, 1}).noSheet();
    r.summary.text({50, 2, xAmounts - 52, 6}, QStringLiteral("Totaux")).bold().right();
    // The header, detail cell, total and summary figure of each amount share the same x and width,
    // so each sum sits under its column.
    for (int i = 0; i < 4; ++i) {
        const double x = xAmounts + i * a;
        const QString name = amounts[i].name;
        r.columnHeader.text({x, 0, a, 8}, QString::fromUtf8(amounts[i].caption)).bold().framed().center();
        r.detail.number({x, 0, a, 6}, amounts[i].value, mask).right();
        r.addTotal(name, amounts[i].value);
        r.summary.number({x, 2, a, 6}, reports::total(name), mask).bold().right();
    }
    reports::addRuledPageFooter(r);
    return r;
}

reports::PageModel statementPages(db::Connection& connection, const QDate& du, const QDate& au)
{
    db::Dataset invoices(connection, QStringLiteral("QueryEtatRetenues"));
    // The SQL names :du and :au, which are bound before opening; BETWEEN includes both ends of the
    // period.
    invoices.setSql(statementSql());
    invoices.setParam(QStringLiteral("du"), du);
    invoices.setParam(QStringLiteral("au"), au);
    invoices.open();
    const reports::DatasetSource rows(invoices);
    return reports::layoutReport(statementReport(du, au), rows);
}

void registerWithholdingReportCommands()
{
    using reports::OptionKind;
    reports::registerReportCommand(
        {QStringLiteral("etat-retenues"), QStringLiteral("état périodique des retenues à la source des factures clients"),
         {{QStringLiteral("from"), OptionKind::Date, true, QStringLiteral("DATE")},
          {QStringLiteral("to"), OptionKind::Date, true, QStringLiteral("DATE")}},
         [](db::Connection& c, const reports::CommandArgs& a) {
             // from and to are required dates, passed as du and au.
             return statementPages(c, a.date(QStringLiteral("from")), a.date(QStringLiteral("to")));
         }});
}

void registerCertificateCommands()
{
    // A document command receives the number from the command line. Both commands fail with their
    // builder's CommandError for an unknown number, and the invoice command also fails for an
    // invoice without withholding.
    reports::registerDocumentCommand(
        {QStringLiteral("certificat-retenue"), QStringLiteral("certificat d'une retenue du registre des retenues à la source"),
         {},
         [](db::Connection& c, int number, const reports::CommandArgs&) {
             return certificatePages(registerCertificate(c, number));
         }});
    reports::registerDocumentCommand(
        {QStringLiteral("certificat-facture"), QStringLiteral("certificat de retenue à la source d'une facture client"),
         {},
         [](db::Connection& c, int number, const reports::CommandArgs&) {
             return certificatePages(invoiceCertificate(c, number));
         }});
}

} // namespace withholding
