/*
 * Lists the purchase invoices of a date range with a VAT summary by rate. purchasesPages first
 * reads the VAT totals per rate from vueachat, because the summary band's height depends on how
 * many rates there are. It then builds the layout with purchasesReport and feeds it the frsFACTURE
 * rows of the same range, ordered by invoice number. The detail band adds a running total for each
 * of the four amounts, and the summary reads those totals back by column name. The "achats"
 * command passes its two dates straight to purchasesPages.
 */
#include "purchases_report.h"

#include "columns.h"
#include "dataset_source.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "layout.h"
#include "report_commands.h"

namespace purchases {

using reports::col;
using reports::Context;
using reports::dateText;

namespace {

namespace f = ::col::frsfacture;

// Amounts print with three decimals and rates with two, so 1234.5 prints as "1,234.500" and a rate
// of 19 prints as "19.00".
const QString amount = QStringLiteral("#,##0.000");
const QString rateMask = QStringLiteral("#,##0.00");

} // namespace

std::vector<VatLine> purchaseVatSummary(db::Connection& connection, const QDate& du, const QDate& au)
{
    db::Dataset q(connection, QStringLiteral("QueryVueAchat"));
    // Both bounds are inclusive. Invoice lines are grouped by rate, and the rates come out lowest
    // first, which is the order the summary table prints them in.
    q.setSql(QStringLiteral("select sum(MTVA) as Mtva, sum(MTOTNETHT) as MTOTNETHT, TVA from vueachat "
                            "where datefact >= :DtDu and datefact <= :DtAu group by tva order by tva"));
    q.setParam(QStringLiteral("DtDu"), du);
    q.setParam(QStringLiteral("DtAu"), au);
    q.open();
    // All rows are fetched first, so rowCount covers the whole result before the loop walks it by
    // index.
    q.fetchAll();
    std::vector<VatLine> lines;
    for (int i = 0; i < q.rowCount(); ++i) {
        q.setCurrentRow(i);
        // The brace order follows VatLine's fields: base, rate, vat.
        lines.push_back({q.field(QStringLiteral("MTOTNETHT")).asDouble(), q.field(QStringLiteral("TVA")).asDouble(),
                         q.field(QStringLiteral("MTVA")).asDouble()});
    }
    return lines;
}

reports::Report purchasesReport(const QDate& du, const QDate& au, const std::vector<VatLine>& vat)
{
    reports::Report r;
    r.title = QStringLiteral("Liste des Factures d'Achats");
    r.page = reports::PageSetup::a4();
    const double w = r.page.contentWidth();
    r.pageHeader.height = 20;
    r.pageHeader.text({0, 0, w, 9}, QStringLiteral("Liste des Factures d'Achats")).size(16).bold().center();
    r.pageHeader.text({0, 12, 12, 6}, QStringLiteral("Du : ")).bold();
    r.pageHeader.text({12, 12, 30, 6}, dateText(du));
    r.pageHeader.text({50, 12, 12, 6}, QStringLiteral("Au : ")).bold();
    r.pageHeader.text({62, 12, 30, 6}, dateText(au));

    // Number, date, supplier, name, then the four amounts.
    const double xDate = 15, xFournis = 37, xNom = 52, xAmounts = 102, a = (w - xAmounts) / 4;
    r.columnHeader.height = 8;
    r.columnHeader.text({0, 0, xDate, 8}, QStringLiteral("N° ")).bold().framed();
    r.columnHeader.text({xDate, 0, xFournis - xDate, 8}, QStringLiteral("Date")).bold().framed();
    r.columnHeader.text({xFournis, 0, xNom - xFournis, 8}, QStringLiteral("Fournis")).bold().framed();
    r.columnHeader.text({xNom, 0, xAmounts - xNom, 8}, QStringLiteral("Identité")).bold().framed();
    const char* captions[] = {"HTAXE", "TVA", "Timbre", "Valeur TTC"};
    for (int i = 0; i < 4; ++i)
        r.columnHeader.text({xAmounts + i * a, 0, a, 8}, QString::fromUtf8(captions[i])).bold().framed().center();

    r.detail.height = 6;
    r.detail.field({0, 0, xDate - 2, 6}, col(f::NFACTURE)).right();
    r.detail.field({xDate + 1, 0, xFournis - xDate - 1, 6},
                   [](const Context& c) { return dateText(c.value(f::DATELE).toDate()); });
    r.detail.field({xFournis, 0, xNom - xFournis - 2, 6}, col(f::FOURNIS)).right();
    r.detail.field({xNom + 1, 0, xAmounts - xNom - 1, 6}, col(f::NOM));
    // Each pair is a column's position and its frsFACTURE column. The same array places the detail
    // amounts and the summary totals, so both stay aligned.
    const std::pair<int, QLatin1String> amounts[] = {{0, f::HTAXE}, {1, f::TVA}, {2, f::TIMBRE}, {3, f::TOTAL}};
    for (const auto& [i, column] : amounts) {
        const QString name = column;
        r.detail.number({xAmounts + i * a, 0, a - 1, 6}, col(name), amount);
        // The running total is registered under the column's own name, and reports::total(column)
        // reads it back in the summary.
        r.addTotal(name, col(name));
    }

    // "Totaux", then the VAT table by rate and, under it, the totals it adds up to.
    const double xBase = 60, wBase = 40, xRate = xBase + wBase, wRate = 25, xVat = xRate + wRate, wVat = 40;
    // The rate rows stack 6 apart below the table heading, so the totals line moves down with each
    // rate. With 3 rates: yRates = 21, yTotals = 21 + 18 + 2 = 41, and the summary is 49 high.
    // With no rates, yTotals is 23.
    const double yTable = 14, yRates = yTable + 7, yTotals = yRates + 6 * double(vat.size()) + 2;
    r.summary.height = yTotals + 8;
    r.summary.line({0, 1}, {w, 1}).noSheet();
    r.summary.text({xNom, 2, xAmounts - xNom - 2, 6}, QStringLiteral("Totaux")).bold().right();
    for (const auto& [i, column] : amounts)
        r.summary.number({xAmounts + i * a, 2, a - 1, 6}, reports::total(column), amount).bold();
    r.summary.text({xBase, yTable, wBase, 7}, QStringLiteral("Base T.V.A.")).bold().framed().center();
    r.summary.text({xRate, yTable, wRate, 7}, QStringLiteral("Taux")).bold().framed().center();
    r.summary.text({xVat, yTable, wVat, 7}, QStringLiteral("Mt T.V.A.")).bold().framed().center();
    for (size_t i = 0; i < vat.size(); ++i) {
        const double y = yRates + 6 * double(i);
        r.summary.number({xBase, y, wBase - 1, 6}, reports::constant(vat[i].base), amount);
        r.summary.number({xRate, y, wRate - 1, 6}, reports::constant(vat[i].rate), rateMask);
        r.summary.number({xVat, y, wVat - 1, 6}, reports::constant(vat[i].vat), amount);
    }
    r.summary.line({xBase, yTotals - 1}, {xVat + wVat, yTotals - 1}).noSheet();
    // These totals are the invoices' accumulated HTAXE and TVA from the detail rows, not sums of
    // the vat lines printed above them.
    r.summary.number({xBase, yTotals, wBase - 1, 6}, reports::total(f::HTAXE), amount).bold();
    r.summary.number({xVat, yTotals, wVat - 1, 6}, reports::total(f::TVA), amount).bold();
    reports::addRuledPageFooter(r);
    return r;
}

reports::PageModel purchasesPages(db::Connection& connection, const QDate& du, const QDate& au)
{
    // The rates are read before the report is built, because purchasesReport sizes the summary
    // from their count.
    const std::vector<VatLine> vat = purchaseVatSummary(connection, du, au);
    db::Dataset invoices(connection, QStringLiteral("QueryFactAchat"));
    invoices.setSql(
        QStringLiteral("select * from frsFACTURE Where DATELE >= :DtDu and DATELE <= :DtAu Order by NFACTURE"));
    invoices.setParam(QStringLiteral("DtDu"), du);
    invoices.setParam(QStringLiteral("DtAu"), au);
    invoices.open();
    const reports::DatasetSource rows(invoices);
    // invoices and rows live until the return, so the layout reads from an open dataset.
    return reports::layoutReport(purchasesReport(du, au, vat), rows);
}

void registerPurchaseReportCommands()
{
    using reports::OptionKind;
    reports::registerReportCommand(
        {QStringLiteral("achats"), QStringLiteral("factures d'achats d'une période et leur récapitulatif de TVA"),
         {{QStringLiteral("from"), OptionKind::Date, true, QStringLiteral("DATE")},
          {QStringLiteral("to"), OptionKind::Date, true, QStringLiteral("DATE")}},
         [](db::Connection& c, const reports::CommandArgs& a) {
             // The two dates pass straight through, so the period is inclusive at both ends, as in
             // both queries.
             return purchasesPages(c, a.date(QStringLiteral("from")), a.date(QStringLiteral("to")));
         }});
}

} // namespace purchases
