/*
 * Lists the cheques and bills of party payments falling due between du and au, for every party or,
 * when query.code is non-zero, for one party. duesSql() builds the query, duesReport() the layout,
 * and duesPages() binds the parameters, opens the dataset and lays it out. The one-party choice
 * (code != 0) must match in all three, since the SQL's :code filter, the header's party line and
 * the name column each depend on it.
 */
#include "party_reports.h"

#include "dataset_source.h"
#include "db/dataset.h"
#include "layout.h"

namespace parties {

using reports::col;
using reports::Context;
using reports::dateText;

namespace {

// Total key and column name of the amount, which the SQL aliases as montant.
const QString MONTANT = QStringLiteral("MONTANT");
const QString mask = QStringLiteral("#,###,##0.000");

} // namespace

QString duesSql(const Party& party, bool oneParty)
{
    // The code filter and its :code parameter appear only for one party. duesOrder is inserted
    // verbatim as the ORDER BY text.
    return QStringLiteral("select b.%1 as montant, b.nature, b.echeance, b.piece, a.identite, a.%2 "
                          "from %3 b join %4 a on a.nreglement = b.nreglement "
                          "where b.nature in ('Chèque', 'Effet') and b.echeance between :du and :au%5 "
                          "order by %6")
        .arg(party.paymentAmount.toLower(), party.code.toLower(), party.paymentLines.toLower(), party.payments.toLower(),
             oneParty ? QStringLiteral(" and a.%1 = :code").arg(party.code.toLower()) : QString(), party.duesOrder);
}

reports::Report duesReport(const Party& party, const DueQuery& query)
{
    const auto& form = party.dues;
    const bool one = query.code != 0;
    const QString title = one ? form.titleOne : form.titleAll;
    reports::Report r;
    r.title = title.trimmed();
    r.page = reports::PageSetup::a4();
    const double w = r.page.contentWidth();
    const double lw = form.labelWidth;
    // Adds seven units of header height for the party line drawn at y 26.
    r.pageHeader.height = form.headerHeight + (one ? 7 : 0);
    r.pageHeader.text({0, 0, w, 9}, title).size(16).bold().center();
    r.pageHeader.text({0, 12, lw, 6}, QStringLiteral("Situation du:")).bold();
    r.pageHeader.text({lw, 12, 30, 6}, dateText(query.today));
    r.pageHeader.text({0, 19, 10, 6}, QStringLiteral("Du:")).bold();
    r.pageHeader.text({10, 19, 30, 6}, dateText(query.du));
    r.pageHeader.text({50, 19, 10, 6}, QStringLiteral("Au:")).bold();
    r.pageHeader.text({60, 19, 30, 6}, dateText(query.au));
    if (one) {
        const double cw = form.partyCaptionWidth;
        r.pageHeader.text({0, 26, cw, 6}, form.partyCaption).bold();
        r.pageHeader.text({cw, 26, w - cw, 6}, QStringLiteral("%1  %2").arg(query.code).arg(query.name));
    }

    // Due date, then the party's name on the list of all (one party's is in the header), the
    // reference and the amount.
    const double xName = lw, xPiece = one ? lw : form.xPieceAll, xAmount = form.xAmount;
    r.columnHeader.height = 8;
    r.columnHeader.text({0, 0, xName, 8}, QStringLiteral("Echéance")).bold().framed();
    // For one party xPiece equals xName, so the name column would have no width; it is left out of
    // both header and detail.
    if (!one)
        r.columnHeader.text({xName, 0, xPiece - xName, 8}, form.nameCaption).bold().framed();
    r.columnHeader.text({xPiece, 0, xAmount - xPiece, 8}, QStringLiteral("Pièce")).bold().framed();
    r.columnHeader.text({xAmount, 0, w - xAmount, 8}, QStringLiteral("Montant")).bold().framed().center();
    r.detail.height = 6;
    // ECHEANCE is converted to a date and printed with dateText.
    r.detail.field({0, 0, xName, 6}, [](const Context& c) { return dateText(c.value(QStringLiteral("ECHEANCE")).toDate()); });
    if (!one)
        r.detail.field({xName, 0, xPiece - xName, 6}, col(party.name));
    r.detail.field({xPiece, 0, xAmount - xPiece, 6}, col(QStringLiteral("PIECE")));
    r.detail.number({xAmount, 0, w - xAmount, 6}, col(MONTANT), mask).right();
    // Sums every amount for the summary's Total.
    r.addTotal(MONTANT, col(MONTANT));
    r.summary.height = 9;
    r.summary.line({0, 1}, {w, 1}).noSheet();
    r.summary.text({xAmount - 30, 2, 30, 6}, QStringLiteral("Total")).bold().right();
    r.summary.number({xAmount, 2, w - xAmount, 6}, reports::total(MONTANT), mask).bold().right();
    reports::addRuledPageFooter(r);
    return r;
}

reports::PageModel duesPages(db::Connection& connection, const Party& party, const DueQuery& query)
{
    reports::PageModel pages;
    const auto run = [&] {
        db::Dataset q(connection, QStringLiteral("QueryEcheances"));
        q.setSql(duesSql(party, query.code != 0));
        q.setParam(QStringLiteral("du"), query.du);
        q.setParam(QStringLiteral("au"), query.au);
        // Bound only when the SQL carries the :code filter, that is, when code is non-zero.
        if (query.code != 0)
            q.setParam(QStringLiteral("code"), query.code);
        q.open();
        const reports::DatasetSource rows(q);
        pages = reports::layoutReport(duesReport(party, query), rows);
    };
    // With checksDates, both period limits are passed to withDates before the query runs.
    if (party.checksDates)
        withDates({query.du, query.au}, run);
    else
        run();
    return pages;
}

} // namespace parties
