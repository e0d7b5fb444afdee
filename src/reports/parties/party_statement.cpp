/*
 * Produces one party's account statement over du..au. statementOpening() computes the figures that
 * precede the period, and the closing dues, with separate aggregate queries. statementSql()
 * selects the movements of the period, and statementReport() prints them and adds the opening
 * figures to the running and closing totals. statementPages() runs these in that order, so the
 * opening is known before the report is built, and does so inside withDates when the party checks
 * dates.
 */
#include "party_reports.h"

#include "dataset_source.h"
#include "db/dataset.h"
#include "layout.h"

namespace parties {

using reports::col;
using reports::Context;
using reports::dateText;
using reports::scalar;

namespace {

const QString DEBIT = QStringLiteral("DEBIT"), CREDIT = QStringLiteral("CREDIT"), SOLDE = QStringLiteral("SOLDE"),
              ENCOURS = QStringLiteral("ENCOURS"), TYPEE = QStringLiteral("TYPEE");

// Turns a comma list of movement types into an extra condition; an empty list adds nothing. The
// list is inserted exactly as given.
QString kindsExcluded(const QString& kinds)
{
    return kinds.isEmpty() ? QString() : QStringLiteral(" and typee not in (%1)").arg(kinds);
}

} // namespace

StatementOpening statementOpening(db::Connection& connection, const Party& party, const StatementQuery& query)
{
    const std::pair<QString, QVariant> code{QStringLiteral("code"), query.code};
    const std::pair<QString, QVariant> du{QStringLiteral("asdatedu"), query.du};
    const std::pair<QString, QVariant> au{QStringLiteral("asdateau"), query.au};
    // Shared prefix ending in "and ", so each query appends its condition directly. Code is the
    // only bound parameter the prefix itself needs.
    const QString from = QStringLiteral(" from %1 where %2 = :code and ").arg(party.situation, party.code.toLower());
    // Prefix for instruments (typee 7), to which each caller appends its own "and …" date
    // conditions.
    const QString instruments = QStringLiteral("select sum(%1)").arg(party.instruments) + from + QStringLiteral("typee = 7 ");
    StatementOpening o;
    // Each scalar receives only the parameters its SQL names, here du and code.
    o.balance = scalar(connection,
                       QStringLiteral("select sum(debit - credit)") + from + QStringLiteral("datee < :asdatedu")
                           + kindsExcluded(party.openingExcludes),
                       {du, code});
    // Instruments written before du that were still to fall due at du.
    o.dueBefore = scalar(connection, instruments + QStringLiteral("and datee < :asdatedu and dateeeche > :asdatedu"),
                         {du, code});
    if (party.workInProgress)
        o.encours = scalar(connection, QStringLiteral("select sum(encours)") + from + QStringLiteral("datee < :asdatedu"),
                           {du, code});
    // Only one of dueAfter and duePeriod is queried; the other stays 0. closingDues() picks the
    // queried one using the same flag.
    if (party.duesAfterPeriod)
        o.dueAfter = scalar(connection, instruments + QStringLiteral("and dateeeche > :asdateau"), {au, code});
    else
        o.duePeriod = scalar(connection,
                             instruments + QStringLiteral("and datee between :asdatedu and :asdateau "
                                                          "and dateeeche > :asdateau"),
                             {du, au, code});
    return o;
}

// An opening balance dated inside the period is listed like any movement: the closing balance
// then does not depend on the start date.
QString statementSql(const Party& party)
{
    // Grouping by date, type, number, due date and piece merges the lines of one movement into a
    // single row with summed amounts.
    return QStringLiteral("select typee, numero, datee, dateeEche, piece, sum(debit) as debit, sum(credit) as credit, "
                          "sum(debit - credit) as solde, sum(encours) as encours from %1 "
                          "where %2 = :code and datee between :asdatedu and :asdateau%3 "
                          "group by datee, typee, numero, dateeEche, piece order by %4")
        .arg(party.situation, party.code.toLower(), kindsExcluded(party.linesExclude), party.linesOrder);
}

reports::Report statementReport(const Party& party, const StatementQuery& query, const StatementOpening& opening)
{
    const auto& form = party.statement;
    const bool wip = party.workInProgress;
    reports::Report r;
    r.title = form.title;
    r.page = reports::PageSetup::a4();
    const double w = r.page.contentWidth();
    r.pageHeader.height = form.headerHeight;
    r.pageHeader.text({0, 0, w, 9}, form.title).size(16).bold().center();
    r.pageHeader.text({0, 12, 12, 6}, QStringLiteral("Du : ")).bold();
    r.pageHeader.text({12, 12, 30, 6}, dateText(query.du));
    r.pageHeader.text({50, 12, 12, 6}, QStringLiteral("Au : ")).bold();
    r.pageHeader.text({62, 12, 30, 6}, dateText(query.au));
    const double cw = form.partyCaptionWidth;
    r.pageHeader.text({0, 19, cw, 6}, form.partyCaption).bold();
    r.pageHeader.text({cw, 19, w - cw, 6}, QStringLiteral("%1  %2").arg(query.code).arg(query.name));
    // Maps a form's Figure to an opening value; a value outside the three cases gives 0.
    const auto figure = [&opening](Party::Figure f) {
        switch (f) {
        case Party::Figure::Balance:
            return opening.balance;
        case Party::Figure::DueBefore:
            return opening.dueBefore;
        case Party::Figure::WorkInProgress:
            return opening.encours;
        }
        return 0.0;
    };
    // Each configured opening figure is a constant printed in the page header at openingsY. It is
    // hidden when zero if the form asks for that.
    for (const Party::Opening& o : form.openings) {
        r.pageHeader.text({o.x, form.openingsY, o.captionWidth, 6}, o.caption).bold();
        auto& value = r.pageHeader.number({o.x + o.captionWidth, form.openingsY, o.valueWidth, 6},
                                          reports::constant(figure(o.figure)), amountMask);
        if (form.hidesZeros)
            value.hideZero();
    }

    // Date, label, then the amounts: with work in progress, the running balance and the work too.
    QStringList captions = {QStringLiteral("Débit"), QStringLiteral("Crédit"), QStringLiteral("Echéance")};
    if (wip)
        captions << QStringLiteral("Solde") << QStringLiteral("Encours");
    // Example: with 100 between xAmounts and the content width, the five columns shown with work
    // in progress are 20 wide, and the three shown without are about 33.3 wide.
    const double xLabel = form.xLabel, xAmounts = form.xAmounts, a = (w - xAmounts) / captions.size();
    r.columnHeader.height = 8;
    r.columnHeader.text({0, 0, xLabel, 8}, QStringLiteral("Date")).bold().framed();
    r.columnHeader.text({xLabel, 0, xAmounts - xLabel, 8}, QStringLiteral("Libelle mouvement")).bold().framed();
    for (int i = 0; i < captions.size(); ++i)
        r.columnHeader.text({xAmounts + i * a, 0, a, 8}, captions[i]).bold().framed().center();

    // Totals are keyed in lower case and read back by the running balance, the totals row and the
    // closing lines. They are added even when ENCOURS is not printed.
    r.addTotal(QStringLiteral("debit"), col(DEBIT));
    r.addTotal(QStringLiteral("credit"), col(CREDIT));
    r.addTotal(QStringLiteral("solde"), col(SOLDE));
    r.addTotal(QStringLiteral("encours"), col(ENCOURS));
    const double openingBalance = opening.balance;

    const auto amount = [&](int column, reports::Expr value) -> reports::Element& {
        auto& e = r.detail.number({xAmounts + column * a, 0, a, 6}, std::move(value), amountMask).right();
        if (form.hidesZeros)
            e.hideZero();
        return e;
    };
    r.detail.height = 6;
    r.detail.field({0, 0, xLabel, 6}, [](const Context& c) { return dateText(c.value(QStringLiteral("DATEE")).toDate()); });
    // The label comes from the party's movementLabel, given the row's type, number and piece.
    r.detail.field({xLabel, 0, xAmounts - xLabel, 6}, [label = party.movementLabel](const Context& c) {
        return label(int(c.number(TYPEE)), int(c.number(QStringLiteral("NUMERO"))), c.text(QStringLiteral("PIECE")));
    });
    amount(0, col(DEBIT));
    amount(1, col(CREDIT));
    // The third column prints the due date only on instrument rows (typee 7); other rows get a
    // null value.
    r.detail.field({xAmounts + 2 * a, 0, a, 6}, [](const Context& c) {
        return int(c.number(TYPEE)) == 7 ? QVariant(dateText(c.value(QStringLiteral("DATEEECHE")).toDate())) : QVariant();
    }).center();
    if (wip) {
        // Running balance: the opening balance plus the solde total as it stands when the row is
        // drawn.
        r.detail.number({xAmounts + 3 * a, 0, a, 6}, [openingBalance](const Context& c) {
            return QVariant(openingBalance + c.total(QStringLiteral("solde")));
        }, amountMask).right();
        amount(4, col(ENCOURS));
    }

    // The closing dues come from whichever opening query duesAfterPeriod selected.
    const double openingEncours = opening.encours, dues = opening.closingDues(party);
    struct Closing {
        QString caption;
        reports::Expr value;
    };
    QList<Closing> closing = {
        {QStringLiteral("Solde : "),
         [openingBalance](const Context& c) { return QVariant(c.total(QStringLiteral("solde")) + openingBalance); }},
        {QStringLiteral("Echéances : "), reports::constant(dues)},
    };
    if (wip)
        closing << Closing{QStringLiteral("Solde Réel : "), [openingBalance, openingEncours](const Context& c) {
                               return QVariant(c.total(QStringLiteral("solde")) + openingBalance
                                               + c.total(QStringLiteral("encours")) + openingEncours);
                           }};
    // Example: with a totals row and work in progress, the three closing lines start at 9, so the
    // summary is 9 + 3×6 + 1 = 28 high; with neither, it is 3 + 2×6 + 1 = 16.
    const double firstClosing = form.totalsRow ? 9 : 3;
    r.summary.height = firstClosing + 6 * closing.size() + 1;
    r.summary.line({0, 1}, {w, 1}).noSheet();
    // Totals sit under Débit, Crédit and, with work in progress, the Encours column (index 4).
    // Nothing is printed under Echéance or Solde.
    if (form.totalsRow) {
        r.summary.number({xAmounts, 2, a, 6}, reports::total(QStringLiteral("debit")), amountMask).bold().right();
        r.summary.number({xAmounts + a, 2, a, 6}, reports::total(QStringLiteral("credit")), amountMask).bold().right();
        if (wip)
            r.summary.number({xAmounts + 4 * a, 2, a, 6}, reports::total(QStringLiteral("encours")), amountMask)
                .bold()
                .right();
    }
    for (int i = 0; i < closing.size(); ++i) {
        const double y = firstClosing + 6 * i;
        r.summary.text({xAmounts - 40, y, 40, 6}, closing[i].caption).bold().right();
        // Closing values span closingColumns amount columns from xAmounts, and their captions sit
        // in the 40 units to the left.
        r.summary.number({xAmounts, y, form.closingColumns * a, 6}, closing[i].value, amountMask).bold().right();
    }
    reports::addRuledPageFooter(r);
    return r;
}

reports::PageModel statementPages(db::Connection& connection, const Party& party, const StatementQuery& query)
{
    reports::PageModel pages;
    const auto run = [&] {
        // Computed before the movements are opened, inside the same run, so it uses the same
        // connection and dates.
        const StatementOpening opening = statementOpening(connection, party, query);
        db::Dataset movements(connection, QStringLiteral("QueryReleve"));
        movements.setSql(statementSql(party));
        movements.setParam(QStringLiteral("asdatedu"), query.du);
        movements.setParam(QStringLiteral("asdateau"), query.au);
        movements.setParam(QStringLiteral("code"), query.code);
        movements.open();
        const reports::DatasetSource rows(movements);
        pages = reports::layoutReport(statementReport(party, query, opening), rows);
    };
    if (party.checksDates)
        withDates({query.du, query.au}, run);
    else
        run();
    return pages;
}

} // namespace parties
