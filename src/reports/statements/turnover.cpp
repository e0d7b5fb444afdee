/*
 * Builds the turnover report for a period: one row per client invoice with its amounts, column
 * totals, and beneath them a VAT table by rate. turnoverPages checks the dates first. It then
 * reads the breakdown from the vueca view and queries clifacture for the rows. Finally it lays
 * those rows out with the report that turnoverReport describes. The breakdown reaches the report
 * as fixed values, because the summary prints it as constants rather than deriving it from the
 * rows.
 */
#include "turnover.h"

#include "columns.h"
#include "dataset_source.h"
#include "db/dataset.h"
#include "layout.h"
#include "money/millimes.h"
#include "situation_queries.h"

namespace statements {

using reports::col;
using reports::Context;
using reports::dateText;

namespace f = col::clifacture;

// Sums the VAT and the net base for each rate over the invoices dated in the period. The select
// returns tva, mtva and mtotnetht, so VatLine {rate, base, vat} takes columns 0, 2 and 1 in that
// order.
std::vector<VatLine> vatBreakdown(db::Connection& connection, const Period& period)
{
    db::Dataset q(connection, QStringLiteral("QueryVueCa"));
    q.setSql(QStringLiteral("select tva, sum(mtva) as mtva, sum(mtotnetht) as mtotnetht from vueca "
                            "where datefact between :du and :au group by tva order by tva"));
    q.setParam(QStringLiteral("du"), period.du);
    q.setParam(QStringLiteral("au"), period.au);
    q.open();
    q.fetchAll();
    std::vector<VatLine> lines;
    for (int i = 0; i < q.rowCount(); ++i) {
        const VatLine line{q.value(i, 0).toDouble(), q.value(i, 2).toDouble(), q.value(i, 1).toDouble()};
        // Drops a rate whose base comes to zero millimes, so a rate whose invoices sum to nothing
        // leaves no line in the table.
        if (!money::Millimes::fromAmount(line.base).isZero())
            lines.push_back(line);
    }
    return lines;
}

// Describes the report: a header with the period, and four text columns. Five amount columns share
// the width right of x = 132, and each is summed into a named total shown in the summary. The VAT
// table comes last.
reports::Report turnoverReport(const Period& period, const std::vector<VatLine>& breakdown)
{
    reports::Report r;
    r.title = QStringLiteral("Chiffre d'Affaire / Facture");
    r.page = reports::PageSetup::a4(true);
    const double w = r.page.contentWidth();
    r.pageHeader.height = 20;
    r.pageHeader.text({0, 0, w, 9}, QStringLiteral("Chiffre d'Affaire / Facture")).size(16).bold().center();
    r.pageHeader.text({0, 12, 12, 6}, QStringLiteral("Du : ")).bold();
    r.pageHeader.text({12, 12, 30, 6}, dateText(period.du));
    r.pageHeader.text({50, 12, 12, 6}, QStringLiteral("Au : ")).bold();
    r.pageHeader.text({62, 12, 30, 6}, dateText(period.au));

    // The first amount column adds REMISE back to HTAXE. It is summed under the name brut, kept
    // apart from the HTAXE total used by the VAT table.
    const auto gross = [](const Context& c) {
        return QVariant(c.number(f::HTAXE) + c.number(f::REMISE));
    };
    // The amount columns split the remaining width equally; for example, a content width of 277
    // gives a = (277 - 132) / 5 = 29 each.
    const double xDate = 18, xClient = 42, xName = 60, xAmounts = 132, a = (w - xAmounts) / 5;
    r.columnHeader.height = 8;
    r.columnHeader.text({0, 0, xDate, 8}, QStringLiteral("N°")).bold().framed();
    r.columnHeader.text({xDate, 0, xClient - xDate, 8}, QStringLiteral("Date")).bold().framed();
    r.columnHeader.text({xClient, 0, xName - xClient, 8}, QStringLiteral("Client")).bold().framed();
    r.columnHeader.text({xName, 0, xAmounts - xName, 8}, QStringLiteral("Identité")).bold().framed();
    r.detail.height = 6;
    r.detail.field({0, 0, xDate, 6}, col(f::NFACTURE));
    r.detail.field({xDate, 0, xClient - xDate, 6}, [](const Context& c) { return dateText(c.value(f::DATELE).toDate()); });
    r.detail.field({xClient, 0, xName - xClient, 6}, col(f::CLIENT));
    r.detail.field({xName, 0, xAmounts - xName, 6}, col(f::IDENTITE));
    // Each entry holds a column caption, the name of its total, the summary caption and the
    // expression summed. The same name both accumulates and prints the total, so the two uses
    // cannot drift apart.
    const struct {
        const char* caption;
        const char* total;
        const char* totalCaption;
        reports::Expr value;
    } amounts[] = {
        {"HTAXE", "brut", "Total Hors Taxe", gross},
        {"Remise", "REMISE", "Total Remises", col(f::REMISE)},
        {"TVA", "TVA", "Total TVA", col(f::TVA)},
        {"Timbre", "TIMBRE", "Total Timbre", col(f::TIMBRE)},
        {"Valeur TTC", "TOTAL", "Total TTC", col(f::TOTAL)},
    };
    r.summary.line({0, 1}, {w, 1}).noSheet();
    r.summary.text({0, 2, 40, 6}, QStringLiteral("Totaux")).bold();
    // The bound 5 must match the number of entries in amounts, or the loop reads past the array.
    for (int i = 0; i < 5; ++i) {
        const double x = xAmounts + i * a;
        const QString total = QString::fromLatin1(amounts[i].total);
        r.columnHeader.text({x, 0, a, 8}, QString::fromLatin1(amounts[i].caption)).bold().framed().center();
        r.detail.number({x, 0, a, 6}, amounts[i].value, amountMask).right();
        // Accumulates the column's value over every row under the total's name; the summary row
        // below reads that sum back through reports::total.
        r.addTotal(total, amounts[i].value);
        r.summary.text({x, 2, a, 5}, QString::fromLatin1(amounts[i].totalCaption)).bold().center().size(7);
        r.summary.number({x, 7, a, 6}, reports::total(total), amountMask).bold().right();
    }
    // The base, the rate and the VAT of each rate, then the sums they must add up to.
    r.addTotal(QStringLiteral("HTAXE"), col(f::HTAXE));
    // The VAT table starts at y = 16, below the totals row that ends at 7 + 6 = 13. Each rate adds
    // 6 to y.
    double y = 16;
    const double xBreak = 60, b = 35;
    r.summary.text({xBreak, y, b, 6}, QStringLiteral("Base T.V.A.")).bold().framed().center();
    r.summary.text({xBreak + b, y, b, 6}, QStringLiteral("Taux")).bold().framed().center();
    r.summary.text({xBreak + 2 * b, y, b, 6}, QStringLiteral("Mt T.V.A.")).bold().framed().center();
    // The rate lines come from vatBreakdown rather than from the rows, so they are printed as
    // constants.
    for (const VatLine& line : breakdown) {
        y += 6;
        r.summary.number({xBreak, y, b, 6}, reports::constant(line.base), amountMask).right();
        r.summary.number({xBreak + b, y, b, 6}, reports::constant(line.rate), QStringLiteral("#,##0.00")).right();
        r.summary.number({xBreak + 2 * b, y, b, 6}, reports::constant(line.vat), amountMask).right();
    }
    // The sum row prints the HTAXE and TVA column totals taken over the invoice rows, not a sum of
    // the lines above. The breakdown can thus be checked against the invoices, and the rate column
    // stays empty.
    y += 7;
    r.summary.line({xBreak, y - 0.5}, {xBreak + 3 * b, y - 0.5}).noSheet();
    r.summary.number({xBreak, y, b, 6}, reports::total(QStringLiteral("HTAXE")), amountMask).bold().right();
    r.summary.number({xBreak + 2 * b, y, b, 6}, reports::total(QStringLiteral("TVA")), amountMask).bold().right();
    // The summary's height grows with the number of rates. For example, two rates give y = 16 + 12
    // + 7 = 35 and a height of 42.
    r.summary.height = y + 7;
    reports::addRuledPageFooter(r);
    return r;
}

reports::PageModel turnoverPages(db::Connection& connection, const Period& period)
{
    reports::PageModel pages;
    // Both queries run inside withDates, so dates the database cannot hold are refused before
    // either one runs. pages is filled inside the callback and returned after it.
    withDates({period.du, period.au}, [&] {
        const std::vector<VatLine> breakdown = vatBreakdown(connection, period);
        db::Dataset q(connection, QStringLiteral("QueryChiffreAffaire"));
        // The constant ntype column ties the first sort key, so the rows come out ordered by
        // invoice number.
        q.setSql(QStringLiteral("select 1 as ntype, nfacture, datele, client, identite, remise, htaxe, tva, timbre, total "
                                "from clifacture where datele between :du and :au order by 1, 2"));
        q.setParam(QStringLiteral("du"), period.du);
        q.setParam(QStringLiteral("au"), period.au);
        q.open();
        // The source reads from q, so q must stay open until layoutReport returns. That is why
        // both live inside the callback.
        const reports::DatasetSource rows(q);
        pages = reports::layoutReport(turnoverReport(period, breakdown), rows);
    });
    return pages;
}

} // namespace statements
