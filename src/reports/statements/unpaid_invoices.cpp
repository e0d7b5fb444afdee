/*
 * Lists what clients still owe. One query gathers invoices and opening balances that are not fully
 * settled. unpaidInvoicesReport describes the header, the month groups and the totals, and
 * unpaidInvoicesPages runs the query on a connection and lays the rows out with that description.
 * Each row carries NTYPE, NUMERO, CLIENT, IDENTITE, TOTAL, REGLE and DATELE, which the report's
 * expressions read by name. The month grouping reads DATELE, and the three amount columns with
 * their month and grand totals all derive from TOTAL and REGLE.
 */
#include "unpaid_invoices.h"

#include "dataset_source.h"
#include "db/dataset.h"
#include "layout.h"
#include "situation_queries.h"

namespace statements {

using reports::col;
using reports::Context;
using reports::dateText;

// Nothing paid is an empty REGLE: compared as such, an invoice on which nothing was ever settled
// would be left out. The opening balance's paid part comes from the payments (SOLDE_INITIAL_CLIENT).
QString unpaidInvoicesSql()
{
    // Opening balances get ntype 1 and invoices get 2, so ordering by the first two columns puts
    // the opening balances first, by client code, and then the invoices by number. The 0.001
    // margin drops rows whose unpaid part is only a rounding remnant: a total of 120.000 with
    // 119.9995 settled is left out.
    return QStringLiteral(
        "select 2 as ntype, nfacture as numero, client, identite, total, coalesce(regle, 0) as regle, datele "
        "from clifacture where total > coalesce(regle, 0) + 0.001 "
        "union all "
        "select 1, client, client, identite, report, regle, datereport "
        "from solde_initial_client where report - regle > 0.001 "
        "order by 1, 2");
}

reports::Report unpaidInvoicesReport(const QString& company, const QDate& today)
{
    reports::Report r;
    r.title = QStringLiteral("Etat des Factures Non Reglées");
    r.page = reports::PageSetup::a4();
    const double w = r.page.contentWidth();
    r.pageHeader.height = 27;
    r.pageHeader.text({0, 0, w, 7}, company).size(12).bold();
    r.pageHeader.text({0, 8, w, 9}, QStringLiteral("Etat des Factures Non Reglées")).size(16).bold().center();
    r.pageHeader.text({0, 19, 25, 6}, QStringLiteral("Situation du:")).bold();
    r.pageHeader.text({25, 19, 30, 6}, dateText(today));

    // Everything to the right of x 100 is split into three equal amount columns; with a content
    // width of 190, a is 30 and the columns start at 100, 130 and 160.
    const double xDate = 20, xCode = 42, xName = 56, xAmounts = 100, a = (w - xAmounts) / 3;
    r.columnHeader.height = 8;
    r.columnHeader.text({0, 0, xDate, 8}, QStringLiteral("N°Facture")).bold().framed();
    r.columnHeader.text({xDate, 0, xCode - xDate, 8}, QStringLiteral("Date")).bold().framed();
    r.columnHeader.text({xCode, 0, xName - xCode, 8}, QStringLiteral("Code")).bold().framed();
    r.columnHeader.text({xName, 0, xAmounts - xName, 8}, QStringLiteral("Nom ou Raison Sociale")).bold().framed();
    const char* captions[] = {"Total Facture", "Montant Reg.", "Reste Non Reg."};
    for (int i = 0; i < 3; ++i)
        r.columnHeader.text({xAmounts + i * a, 0, a, 8}, QString::fromUtf8(captions[i])).bold().framed().center();

    // A month of one year: November of two years are two groups.
    const auto month = [](const Context& c) {
        // The key is year × 100 + month, so 11/2023 gives 202311 and 11/2024 gives 202411.
        const QDate d = c.value(QStringLiteral("DATELE")).toDate();
        return QVariant(d.year() * 100 + d.month());
    };
    reports::Group& byMonth = r.addGroup(QStringLiteral("mois"), month);
    byMonth.header.height = 6;
    byMonth.header.field({0, 0, 60, 6}, [](const Context& c) {
        return QVariant(c.value(QStringLiteral("DATELE")).toDate().toString(QStringLiteral("MM/yyyy"))
                            .prepend(QStringLiteral("Mois: ")));
    }).bold();

    const auto rest = [](const Context& c) {
        return QVariant(c.number(QStringLiteral("TOTAL")) - c.number(QStringLiteral("REGLE")));
    };
    const reports::Expr amounts[] = {col(QStringLiteral("TOTAL")), col(QStringLiteral("REGLE")), rest};
    const QString names[] = {QStringLiteral("total"), QStringLiteral("regle"), QStringLiteral("reste")};

    r.detail.height = 6;
    r.detail.field({0, 0, xDate, 6}, [](const Context& c) {
        // An opening-balance row has the client code in NUMERO, so it shows "Solde. In." instead.
        return int(c.number(QStringLiteral("NTYPE"))) == 1 ? QVariant(QStringLiteral("Solde. In."))
                                                         : c.value(QStringLiteral("NUMERO"));
    });
    r.detail.field({xDate, 0, xCode - xDate, 6}, [](const Context& c) { return dateText(c.value(QStringLiteral("DATELE")).toDate()); });
    r.detail.field({xCode, 0, xName - xCode, 6}, col(QStringLiteral("CLIENT")));
    r.detail.field({xName, 0, xAmounts - xName, 6}, col(QStringLiteral("IDENTITE")));

    byMonth.footer.height = 8;
    byMonth.footer.text({xName, 1, xAmounts - xName, 6}, QStringLiteral("Totaux du Mois:")).bold().right();
    r.summary.height = 9;
    r.summary.line({0, 1}, {w, 1}).noSheet();
    r.summary.text({xName, 2, xAmounts - xName, 6}, QStringLiteral("Totaux")).bold().right();
    for (int i = 0; i < 3; ++i) {
        const double x = xAmounts + i * a;
        // Each amount gets a detail cell, a total scoped to the "mois" group for the month footer
        // and a report-wide total for the summary, all at the same x so the sums line up under
        // their column. The names pair each total with the cell that prints it, e.g. "resteMois"
        // and "reste".
        r.detail.number({x, 0, a, 6}, amounts[i], amountMask).right();
        r.addTotal(names[i] + QStringLiteral("Mois"), amounts[i], QStringLiteral("mois"));
        r.addTotal(names[i], amounts[i]);
        byMonth.footer.number({x, 1, a, 6}, reports::total(names[i] + QStringLiteral("Mois")), amountMask).bold().right();
        r.summary.number({x, 2, a, 6}, reports::total(names[i]), amountMask).bold().right();
    }
    reports::addRuledPageFooter(r);
    return r;
}

reports::PageModel unpaidInvoicesPages(db::Connection& connection, const QDate& today)
{
    // The dataset is opened before it is wrapped as a row source, and the company name for the
    // header is read from the same connection.
    db::Dataset q(connection, QStringLiteral("QueryFresNonReglees"));
    q.setSql(unpaidInvoicesSql());
    q.open();
    const reports::DatasetSource rows(q);
    return reports::layoutReport(unpaidInvoicesReport(companyName(connection), today), rows);
}

} // namespace statements
