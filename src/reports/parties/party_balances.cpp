/*
 * Builds the party balances report at a date. balances() runs three queries (instruments still to
 * fall due, names, summed movements), joins them by the party's integer code into an in-memory row
 * source, and balancesReport() lays out columns that read those rows by the same column names.
 * balancesPages() runs both in that order and hands the report and rows to the layout engine. The
 * ENCOURS and Solde Réel columns depend on party.workInProgress, and the query, the row and the
 * report must all follow that flag the same way.
 */
#include "party_reports.h"

#include "db/dataset.h"
#include "layout.h"
#include "money/millimes.h"

#include <QHash>
#include <vector>

namespace parties {

using reports::col;
using reports::Context;

namespace {

// Column names shared by the row source built in balances() and the expressions of
// balancesReport(), so both sides must use the same strings.
const QString DEBIT = QStringLiteral("DEBIT"), CREDIT = QStringLiteral("CREDIT"), SOLDE = QStringLiteral("SOLDE"),
              ENCOURS = QStringLiteral("ENCOURS"), ECHEANCE = QStringLiteral("ECHEANCE");

} // namespace

// Three queries joined by code: the instruments still to fall due at the date, the names, and the
// sums of the movements.
std::unique_ptr<reports::MemorySource> balances(db::Connection& connection, const Party& party,
                                                const BalanceQuery& query)
{
    // Maps each code to the sum of its instruments (typee 7) dated up to the date but due after
    // it. A party with none has no entry, and its ECHEANCE later stays null.
    QHash<int, double> due;
    {
        db::Dataset q(connection, QStringLiteral("QueryEcheance"));
        q.setSql(QStringLiteral("select %1, sum(%2) as echeance from %3 where datee <= :asdatedu and typee = 7 "
                                "and dateeeche > :asdatedu group by %1")
                     .arg(party.code.toLower(), party.instruments, party.situation));
        q.setParam(QStringLiteral("asdatedu"), query.date);
        q.open();
        q.fetchAll();
        for (int i = 0; i < q.rowCount(); ++i)
            due.insert(q.value(i, 0).toInt(), q.value(i, 1).toDouble());
    }
    // Maps each code to a name over the whole party table. A party with movements but no row here
    // gets an empty name.
    QHash<int, QString> names;
    {
        db::Dataset q(connection, QStringLiteral("QueryNoms"));
        q.setSql(QStringLiteral("select %1, %2 from %3").arg(party.code, party.name, party.table).toLower());
        q.open();
        q.fetchAll();
        names.reserve(q.rowCount());
        for (int i = 0; i < q.rowCount(); ++i)
            names.insert(q.value(i, 0).toInt(), q.value(i, 1).toString());
    }
    const bool wip = party.workInProgress;
    db::Dataset q(connection, QStringLiteral("QuerySolde"));
    // Column 4 exists only when wip, which is why the loop reads encours at index 4 only in that
    // case.
    QString sql = QStringLiteral("select %1, sum(debit) as debit, sum(credit) as credit, sum(debit - credit) as solde%2 "
                                 "from %3 where datee <= :asdatedu group by %1")
                      .arg(party.code.toLower(), wip ? QStringLiteral(", sum(encours) as encours") : QString(),
                           party.situation);
    // There are two exclusive ways to drop parties when zero balances are not wanted. With
    // noMovementFilter the SQL having clause removes them; otherwise the loop below tests solde +
    // encours + due.
    const bool dropsOwingNothing = !query.zeroBalances && !party.noMovementFilter;
    if (!query.zeroBalances && party.noMovementFilter)
        sql += QStringLiteral(" having sum(debit + credit + echeance) <> 0");
    q.setSql(sql);
    q.setParam(QStringLiteral("asdatedu"), query.date);
    q.open();
    q.fetchAll();
    // The order must match the row built below: code, name, DEBIT, CREDIT, SOLDE, optional
    // ENCOURS, then ECHEANCE.
    QStringList columns{party.code, party.name, DEBIT, CREDIT, SOLDE};
    if (wip)
        columns << ENCOURS;
    columns << ECHEANCE;
    auto rows = std::make_unique<reports::MemorySource>(columns);
    rows->reserve(q.rowCount());
    for (int i = 0; i < q.rowCount(); ++i) {
        const int code = q.value(i, 0).toInt();
        const double encours = wip ? q.value(i, 4).toDouble() : 0;
        const auto echeance = due.constFind(code);
        const QVariant dueValue = echeance == due.cend() ? QVariant() : QVariant(*echeance);
        // In whole millimes, so that a balance summed to 1e-12 counts as nothing.
        if (dropsOwingNothing
            && money::Millimes::fromAmount(q.value(i, 3).toDouble() + encours + dueValue.toDouble()).isZero())
            continue;
        // names.value() gives an empty string for a code missing from the name query.
        std::vector<QVariant> row{code, names.value(code), q.value(i, 1), q.value(i, 2), q.value(i, 3)};
        if (wip)
            row.emplace_back(encours);
        row.push_back(dueValue);
        rows->addRow(std::move(row));
    }
    return rows;
}

// Lays out the rows of balances(). Code and name sit on the left, then equal-width amount columns
// run from xAmounts to the right edge, each with a detail value, a total and a summary cell.
reports::Report balancesReport(const Party& party, const QDate& date)
{
    const auto& form = party.balances;
    reports::Report r;
    r.title = form.title;
    r.page = reports::PageSetup::a4();
    const double w = r.page.contentWidth();
    r.pageHeader.height = 20;
    r.pageHeader.text({0, 0, w, 9}, form.title).size(16).bold().center();
    r.pageHeader.text({0, 12, 28, 6}, QStringLiteral("Situation au :")).bold();
    r.pageHeader.text({28, 12, 40, 6}, reports::dateText(date));

    const double xName = form.xName, xAmounts = form.xAmounts, h = form.rowHeight;
    // Applies the form's font size only when it is positive; otherwise the element keeps its
    // default size.
    const auto sized = [&form](reports::Element& e) {
        if (form.fontSize > 0)
            e.size(form.fontSize);
    };
    r.columnHeader.height = 8;
    r.columnHeader.text({0, 0, xName, 8}, QStringLiteral("Code")).bold().framed();
    r.columnHeader.text({xName, 0, xAmounts - xName, 8}, QStringLiteral("Nom /Raison Sociale")).bold().framed();
    r.detail.height = h;
    // The code is right-aligned in a cell narrowed by codeInset, which leaves a gap before the
    // name column.
    sized(r.detail.field({0, 0, xName - form.codeInset, h}, col(party.code)).right());
    sized(r.detail.field({xName, 0, xAmounts - xName, h}, col(party.name)));
    r.summary.height = 9;
    r.summary.line({0, 1}, {w, 1}).noSheet();
    r.summary.text({xName, 2, xAmounts - xName, 6}, QStringLiteral("Totaux")).bold().right();

    struct Amount {
        QString caption;
        QString total;
        reports::Expr value;
    };
    QList<Amount> amounts = {{QStringLiteral("Debit"), DEBIT, col(DEBIT)},
                             {QStringLiteral("Credit"), CREDIT, col(CREDIT)},
                             {QStringLiteral("Solde"), SOLDE, col(SOLDE)}};
    if (party.workInProgress)
        amounts << Amount{QStringLiteral("Encours"), ENCOURS, col(ENCOURS)};
    amounts << Amount{QStringLiteral("N. Echu"), ECHEANCE, col(ECHEANCE)};
    // Solde Réel is computed per row as SOLDE + ENCOURS, and its REEL total sums those values.
    // Like ENCOURS, it exists only with work in progress.
    if (party.workInProgress)
        amounts << Amount{QStringLiteral("Solde Réel"), QStringLiteral("REEL"),
                          [](const Context& c) { return QVariant(c.number(SOLDE) + c.number(ENCOURS)); }};
    // Example: with 120 between xAmounts and the content width, the six columns shown with work in
    // progress are 20 wide, and the four shown without are 30 wide.
    const double a = (w - xAmounts) / amounts.size();
    for (int i = 0; i < amounts.size(); ++i) {
        const double x = xAmounts + i * a;
        r.columnHeader.text({x, 0, a, 8}, amounts[i].caption).bold().framed().center();
        sized(r.detail.number({x, 0, a, h}, amounts[i].value, QStringLiteral("###,##0.000")).right());
        r.addTotal(amounts[i].total, amounts[i].value);
        sized(r.summary.number({x, 2, a, 6}, reports::total(amounts[i].total), amountMask).bold().right());
    }
    reports::addRuledPageFooter(r);
    return r;
}

reports::PageModel balancesPages(db::Connection& connection, const Party& party, const BalanceQuery& query)
{
    reports::PageModel pages;
    // The queries and the layout both run inside run, so with checksDates they go through
    // withDates with the date instead of running directly.
    const auto run = [&] {
        const auto rows = balances(connection, party, query);
        pages = reports::layoutReport(balancesReport(party, query.date), *rows);
    };
    if (party.checksDates)
        withDates({query.date}, run);
    else
        run();
    return pages;
}

} // namespace parties
