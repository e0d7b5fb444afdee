#include "due_dates.h"

#include "dataset_source.h"
#include "db/dataset.h"
#include "layout.h"
#include "situation_queries.h"

namespace statements {

using reports::col;
using reports::Context;
using reports::dateText;

reports::Report dueDatesReport(const DueDateQuery& query)
{
    const bool one = query.client != 0;
    const QString title = one ? QStringLiteral("Echéances Client") : QStringLiteral("Echéances des Clients");
    reports::Report r;
    r.title = title;
    r.page = reports::PageSetup::a4();
    const double w = r.page.contentWidth();
    r.pageHeader.height = one ? 34 : 27;
    r.pageHeader.text({0, 0, w, 9}, title).size(16).bold().center();
    r.pageHeader.text({0, 12, 25, 6}, QStringLiteral("Situation du:")).bold();
    r.pageHeader.text({25, 12, 30, 6}, dateText(query.today));
    r.pageHeader.text({0, 19, 10, 6}, QStringLiteral("Du:")).bold();
    r.pageHeader.text({10, 19, 30, 6}, dateText(query.du));
    r.pageHeader.text({50, 19, 10, 6}, QStringLiteral("Au:")).bold();
    r.pageHeader.text({60, 19, 30, 6}, dateText(query.au));
    if (one) {
        r.pageHeader.text({0, 26, 15, 6}, QStringLiteral("Client:")).bold();
        r.pageHeader.text({15, 26, w - 15, 6}, QStringLiteral("%1  %2").arg(query.client).arg(query.name));
    }

    // Due date, then the client's name on the list of all, the reference and the amount.
    const double xName = 25, xPiece = one ? 25 : 105, xAmount = 150;
    r.columnHeader.height = 8;
    r.columnHeader.text({0, 0, xName, 8}, QStringLiteral("Echéance")).bold().framed();
    if (!one)
        r.columnHeader.text({xName, 0, xPiece - xName, 8}, QStringLiteral("Nom Client ")).bold().framed();
    r.columnHeader.text({xPiece, 0, xAmount - xPiece, 8}, QStringLiteral("Pièce")).bold().framed();
    r.columnHeader.text({xAmount, 0, w - xAmount, 8}, QStringLiteral("Montant")).bold().framed().center();
    r.detail.height = 6;
    r.detail.field({0, 0, xName, 6}, [](const Context& c) { return dateText(c.value(QStringLiteral("ECHEANCE")).toDate()); });
    if (!one)
        r.detail.field({xName, 0, xPiece - xName, 6}, col(QStringLiteral("IDENTITE")));
    r.detail.field({xPiece, 0, xAmount - xPiece, 6}, col(QStringLiteral("PIECE")));
    r.detail.number({xAmount, 0, w - xAmount, 6}, col(QStringLiteral("MOTANT")), QStringLiteral("#,###,##0.000")).right();
    r.addTotal(QStringLiteral("MOTANT"), col(QStringLiteral("MOTANT")));
    r.summary.height = 9;
    r.summary.line({0, 1}, {w, 1}).noSheet();
    r.summary.text({xAmount - 30, 2, 30, 6}, QStringLiteral("Total")).bold().right();
    r.summary.number({xAmount, 2, w - xAmount, 6}, reports::total(QStringLiteral("MOTANT")), QStringLiteral("#,###,##0.000"))
        .bold()
        .right();
    reports::addRuledPageFooter(r);
    return r;
}

reports::PageModel dueDatesPages(db::Connection& connection, const DueDateQuery& query)
{
    reports::PageModel pages;
    withDates({query.du, query.au}, [&] {
        db::Dataset q(connection, QStringLiteral("QueryEcheancesClients"));
        q.setSql(QStringLiteral("select b.motant, b.nature, b.echeance, b.piece, a.identite, a.client "
                                "from clientregdetail b join clientreg a on a.nreglement = b.nreglement "
                                "where b.nature in ('Chèque', 'Effet') and b.echeance between :du and :au%1 "
                                "order by b.echeance, a.nreglement, b.lg")
                     .arg(query.client != 0 ? QStringLiteral(" and a.client = :client") : QString()));
        q.setParam(QStringLiteral("du"), query.du);
        q.setParam(QStringLiteral("au"), query.au);
        if (query.client != 0)
            q.setParam(QStringLiteral("client"), query.client);
        q.open();
        const reports::DatasetSource rows(q);
        pages = reports::layoutReport(dueDatesReport(query), rows);
    });
    return pages;
}

} // namespace statements
