#include "account_statement.h"

#include "dataset_source.h"
#include "db/dataset.h"
#include "layout.h"
#include "situation_queries.h"

namespace statements {

using reports::col;
using reports::Context;
using reports::dateText;

QString movementLabel(int typee, int numero, const QString& piece)
{
    switch (typee) {
    case 2:
        return QStringLiteral("Fact.N°: %1").arg(numero);
    case 3:
        return QStringLiteral("Report:%1  %2").arg(numero).arg(piece);
    case 4:
    case 7:
        return QStringLiteral("Règ.N°:%1  %2").arg(numero).arg(piece);
    case 5:
        return QStringLiteral("Av. N°: %1").arg(numero);
    case 6:
        return QStringLiteral("Encoursb.N°: %1").arg(numero);
    case 8:
        return QStringLiteral("Impayé%1  %2").arg(numero).arg(piece);
    default:
        return {};
    }
}

// Only work in progress stays out of the opening balance: a credit note left out before the
// period but counted inside it would make the closing balance depend on the start date.
StatementOpening statementOpening(db::Connection& connection, const StatementQuery& query)
{
    const std::pair<QString, QVariant> client{QStringLiteral("client"), query.client};
    const std::pair<QString, QVariant> du{QStringLiteral("asdatedu"), query.du};
    const std::pair<QString, QVariant> au{QStringLiteral("asdateau"), query.au};
    StatementOpening o;
    o.balance = scalar(connection,
                       QStringLiteral("select sum(debit-credit) from situation_client where datee < :asdatedu "
                                      "and client=:client and typee<>6"),
                       {du, client});
    o.dueBefore = scalar(connection,
                         QStringLiteral("select sum(credit) from situation_client where client=:client and typee=7 "
                                        "and datee < :asdatedu and dateeeche > :asdatedu"),
                         {du, client});
    o.encours = scalar(connection,
                       QStringLiteral("select sum(encours) from situation_client where datee < :asdatedu and client=:client"),
                       {du, client});
    o.dueAfter = scalar(connection,
                        QStringLiteral("select sum(credit) from situation_client where client=:client and typee=7 "
                                       "and dateeeche > :asdateau"),
                        {au, client});
    return o;
}

reports::Report statementReport(const StatementQuery& query, const StatementOpening& opening)
{
    reports::Report r;
    r.title = QStringLiteral("Relevé de compte Client");
    r.page = reports::PageSetup::a4();
    const double w = r.page.contentWidth();
    r.pageHeader.height = 40;
    r.pageHeader.text({0, 0, w, 9}, QStringLiteral("Relevé de compte Client")).size(16).bold().center();
    r.pageHeader.text({0, 12, 12, 6}, QStringLiteral("Du : ")).bold();
    r.pageHeader.text({12, 12, 30, 6}, dateText(query.du));
    r.pageHeader.text({50, 12, 12, 6}, QStringLiteral("Au : ")).bold();
    r.pageHeader.text({62, 12, 30, 6}, dateText(query.au));
    r.pageHeader.text({0, 19, 18, 6}, QStringLiteral("Client :")).bold();
    r.pageHeader.text({18, 19, w - 18, 6}, QStringLiteral("%1  %2").arg(query.client).arg(query.name));
    const struct {
        double x;
        const char* caption;
        double value;
    } openings[] = {{0, "Report Solde : ", opening.balance},
                    {64, "Report Echéances : ", opening.dueBefore},
                    {128, "Report Encours:", opening.encours}};
    for (const auto& o : openings) {
        r.pageHeader.text({o.x, 27, 32, 6}, QString::fromUtf8(o.caption)).bold();
        r.pageHeader.number({o.x + 32, 27, 30, 6}, reports::constant(o.value), amountMask).hideZero();
    }

    // Date, label, then five amounts.
    const double xLabel = 20, xAmounts = 78, a = (w - xAmounts) / 5;
    const char* captions[] = {"Débit", "Crédit", "Echéance", "Solde", "Encours"};
    r.columnHeader.height = 8;
    r.columnHeader.text({0, 0, xLabel, 8}, QStringLiteral("Date")).bold().framed();
    r.columnHeader.text({xLabel, 0, xAmounts - xLabel, 8}, QStringLiteral("Libelle mouvement")).bold().framed();
    for (int i = 0; i < 5; ++i)
        r.columnHeader.text({xAmounts + i * a, 0, a, 8}, QString::fromUtf8(captions[i])).bold().framed().center();

    r.addTotal(QStringLiteral("debit"), col(QStringLiteral("DEBIT")));
    r.addTotal(QStringLiteral("credit"), col(QStringLiteral("CREDIT")));
    r.addTotal(QStringLiteral("solde"), col(QStringLiteral("SOLDE")));
    r.addTotal(QStringLiteral("encours"), col(QStringLiteral("ENCOURS")));
    const double openingBalance = opening.balance;

    r.detail.height = 6;
    r.detail.field({0, 0, xLabel, 6}, [](const Context& c) { return dateText(c.value(QStringLiteral("DATEE")).toDate()); });
    r.detail.field({xLabel, 0, xAmounts - xLabel, 6}, [](const Context& c) {
        return movementLabel(int(c.number(QStringLiteral("TYPEE"))), int(c.number(QStringLiteral("NUMERO"))),
                             c.text(QStringLiteral("PIECE")));
    });
    r.detail.number({xAmounts, 0, a, 6}, col(QStringLiteral("DEBIT")), amountMask).right().hideZero();
    r.detail.number({xAmounts + a, 0, a, 6}, col(QStringLiteral("CREDIT")), amountMask).right().hideZero();
    r.detail.field({xAmounts + 2 * a, 0, a, 6}, [](const Context& c) {
        return int(c.number(QStringLiteral("TYPEE"))) == 7
                   ? QVariant(dateText(c.value(QStringLiteral("DATEEECHE")).toDate()))
                   : QVariant();
    }).center();
    r.detail.number({xAmounts + 3 * a, 0, a, 6}, [openingBalance](const Context& c) {
        return QVariant(openingBalance + c.total(QStringLiteral("solde")));
    }, amountMask).right();
    r.detail.number({xAmounts + 4 * a, 0, a, 6}, col(QStringLiteral("ENCOURS")), amountMask).right().hideZero();

    const double openingEncours = opening.encours, dueAfter = opening.dueAfter;
    r.summary.height = 28;
    r.summary.line({0, 1}, {w, 1}).noSheet();
    r.summary.number({xAmounts, 2, a, 6}, reports::total(QStringLiteral("debit")), amountMask).bold().right();
    r.summary.number({xAmounts + a, 2, a, 6}, reports::total(QStringLiteral("credit")), amountMask).bold().right();
    r.summary.number({xAmounts + 4 * a, 2, a, 6}, reports::total(QStringLiteral("encours")), amountMask).bold().right();
    const struct {
        double y;
        const char* caption;
        reports::Expr value;
    } closing[] = {
        {9, "Solde : ",
         [openingBalance](const Context& c) { return QVariant(c.total(QStringLiteral("solde")) + openingBalance); }},
        {15, "Echéances : ", reports::constant(dueAfter)},
        {21, "Solde Réel : ",
         [openingBalance, openingEncours](const Context& c) {
             return QVariant(c.total(QStringLiteral("solde")) + openingBalance + c.total(QStringLiteral("encours"))
                             + openingEncours);
         }},
    };
    for (const auto& line : closing) {
        r.summary.text({xAmounts - 40, line.y, 40, 6}, QString::fromUtf8(line.caption)).bold().right();
        r.summary.number({xAmounts, line.y, 2 * a, 6}, line.value, amountMask).bold().right();
    }
    reports::addRuledPageFooter(r);
    return r;
}

reports::PageModel statementPages(db::Connection& connection, const StatementQuery& query)
{
    reports::PageModel pages;
    withDates({query.du, query.au}, [&] {
        const StatementOpening opening = statementOpening(connection, query);
        db::Dataset movements(connection, QStringLiteral("QueryReleveClient"));
        movements.setSql(QStringLiteral(
            "select typee, numero, datee, dateeEche, piece, sum(debit) as debit, sum(credit) as credit, "
            "sum(debit-credit) as solde, sum(encours) as encours from situation_client "
            "where client=:client and datee between :asdatedu and :asdateau "
            "group by datee, typee, numero, dateeEche, piece order by 3, 1, 2, 5"));
        movements.setParam(QStringLiteral("asdatedu"), query.du);
        movements.setParam(QStringLiteral("asdateau"), query.au);
        movements.setParam(QStringLiteral("client"), query.client);
        movements.open();
        const reports::DatasetSource rows(movements);
        pages = reports::layoutReport(statementReport(query, opening), rows);
    });
    return pages;
}

} // namespace statements
