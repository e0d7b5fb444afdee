#include "client_balances.h"

#include "db/dataset.h"
#include "layout.h"
#include "money/millimes.h"
#include "situation_queries.h"

#include <QHash>

namespace statements {

using reports::col;
using reports::Context;

// The two queries of the report; the "Solde Nul" filter is applied to their joined rows in whole
// millimes, with the instruments still to fall due at the date, so that a balance summed to
// 1e-12 counts as nothing and a cheque long cashed does not keep a client listed.
std::unique_ptr<reports::MemorySource> clientBalances(db::Connection& connection, const BalanceQuery& query)
{
    QHash<int, double> due;
    {
        db::Dataset q(connection, QStringLiteral("QueryEcheanceClient"));
        q.setSql(QStringLiteral("select client,sum(credit) as echeance from situation_client where datee <=:asdatedu "
                                "and typee=7 and dateeeche >:asdatedu group by client"));
        q.setParam(QStringLiteral("asdatedu"), query.date);
        q.open();
        q.fetchAll();
        for (int i = 0; i < q.rowCount(); ++i)
            due.insert(q.value(i, 0).toInt(), q.value(i, 1).toDouble());
    }
    QHash<int, QString> names;
    {
        db::Dataset q(connection, QStringLiteral("QueryClientNoms"));
        q.setSql(QStringLiteral("select client, identite from client"));
        q.open();
        q.fetchAll();
        names.reserve(q.rowCount());
        for (int i = 0; i < q.rowCount(); ++i)
            names.insert(q.value(i, 0).toInt(), q.value(i, 1).toString());
    }
    db::Dataset q(connection, QStringLiteral("QuerySoldeClient"));
    q.setSql(QStringLiteral("select client, sum(debit) as debit, sum(credit) as credit,sum((debit-credit)) as solde, "
                            "sum(encours) as encours from situation_client where datee <=:asdatedu group by client"));
    q.setParam(QStringLiteral("asdatedu"), query.date);
    q.open();
    q.fetchAll();
    auto rows = std::make_unique<reports::MemorySource>(
        QStringList{"CLIENT", "IDENTITE", "DEBIT", "CREDIT", "SOLDE", "ENCOURS", "ECHEANCE"});
    rows->reserve(q.rowCount());
    for (int i = 0; i < q.rowCount(); ++i) {
        const int client = q.value(i, 0).toInt();
        const double solde = q.value(i, 3).toDouble(), encours = q.value(i, 4).toDouble();
        const auto echeance = due.constFind(client);
        if (!query.zeroBalances
            && money::Millimes::fromAmount(solde + encours + (echeance == due.cend() ? 0 : *echeance)).isZero())
            continue;
        rows->addRow({client, names.value(client), q.value(i, 1), q.value(i, 2), solde, encours,
                      echeance == due.cend() ? QVariant() : QVariant(*echeance)});
    }
    return rows;
}

reports::Report balancesReport(const QDate& date)
{
    reports::Report r;
    r.title = QStringLiteral("Etat des soldes Clients");
    r.page = reports::PageSetup::a4();
    const double w = r.page.contentWidth();
    r.pageHeader.height = 20;
    r.pageHeader.text({0, 0, w, 9}, QStringLiteral("Etat des soldes Clients")).size(16).bold().center();
    r.pageHeader.text({0, 12, 28, 6}, QStringLiteral("Situation au :")).bold();
    r.pageHeader.text({28, 12, 40, 6}, reports::dateText(date));

    const double xName = 14, xAmounts = 64, a = (w - xAmounts) / 6;
    r.columnHeader.height = 8;
    r.columnHeader.text({0, 0, xName, 8}, QStringLiteral("Code")).bold().framed();
    r.columnHeader.text({xName, 0, xAmounts - xName, 8}, QStringLiteral("Nom /Raison Sociale")).bold().framed();
    r.detail.height = 5;
    r.detail.field({0, 0, xName - 2, 5}, col(QStringLiteral("CLIENT"))).right().size(8);
    r.detail.field({xName, 0, xAmounts - xName, 5}, col(QStringLiteral("IDENTITE"))).size(8);
    r.summary.height = 9;
    r.summary.line({0, 1}, {w, 1}).noSheet();
    r.summary.text({xName, 2, xAmounts - xName, 6}, QStringLiteral("Totaux")).bold().right();

    const auto real = [](const Context& c) {
        return QVariant(c.number(QStringLiteral("SOLDE")) + c.number(QStringLiteral("ENCOURS")));
    };
    const struct {
        const char* caption;
        QString total;
        reports::Expr value;
    } amounts[] = {
        {"Debit", QStringLiteral("DEBIT"), col(QStringLiteral("DEBIT"))},
        {"Credit", QStringLiteral("CREDIT"), col(QStringLiteral("CREDIT"))},
        {"Solde", QStringLiteral("SOLDE"), col(QStringLiteral("SOLDE"))},
        {"Encours", QStringLiteral("ENCOURS"), col(QStringLiteral("ENCOURS"))},
        {"N. Echu", QStringLiteral("ECHEANCE"), col(QStringLiteral("ECHEANCE"))},
        {"Solde Réel", QStringLiteral("REEL"), real},
    };
    for (int i = 0; i < 6; ++i) {
        const double x = xAmounts + i * a;
        r.columnHeader.text({x, 0, a, 8}, QString::fromUtf8(amounts[i].caption)).bold().framed().center();
        r.detail.number({x, 0, a, 5}, amounts[i].value, QStringLiteral("###,##0.000")).right().size(8);
        r.addTotal(amounts[i].total, amounts[i].value);
        r.summary.number({x, 2, a, 6}, reports::total(amounts[i].total), amountMask).bold().right().size(8);
    }
    reports::addRuledPageFooter(r);
    return r;
}

reports::PageModel balancesPages(db::Connection& connection, const BalanceQuery& query)
{
    reports::PageModel pages;
    withDates({query.date}, [&] {
        const auto rows = clientBalances(connection, query);
        pages = reports::layoutReport(balancesReport(query.date), *rows);
    });
    return pages;
}

} // namespace statements
