/*
 * Prints the work-in-progress statement: items of encoursdetail dated within a period that no
 * invoice references yet, for all clients or for one. encoursSql and bindEncours build and bind
 * the query, encoursReport describes the layout from the same EncoursPeriod, and encoursPages
 * opens the items, lays them out and closes them. previewEncours and the "encours" command both go
 * through encoursPages. For one client the command looks the name up first, so an unknown number
 * fails before any item is read.
 */
#include "encours_report.h"

#include "columns.h"
#include "dataset_source.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "layout.h"
#include "preview_dialog.h"
#include "report_commands.h"


namespace wip {

using reports::col;
using reports::Context;

namespace {

namespace cl = ::col::client;
namespace e = ::col::encoursdetail;

const QString money = QStringLiteral("# ##0.000");

QVariant designationHtml(const Context& c)
{
    return reports::storedTextHtml(c.text(e::DESIGNATION));
}

} // namespace

reports::Report encoursReport(const EncoursPeriod& period)
{
    reports::Report r;
    r.title = QStringLiteral("Etat des Encours");
    r.page = reports::PageSetup::a4();
    // The report is printed even when the period has no items.
    r.printWhenEmpty = true;
    const double w = r.page.contentWidth();

    // The taller header leaves room for the client line at y 19; without a client, a height of 24
    // holds the title and the period.
    r.pageHeader.height = period.client ? 30 : 24;
    r.pageHeader.text({0, 0, w, 9}, QStringLiteral("Etat des Encours")).size(16).bold().center();
    r.pageHeader.text({0, 12, 12, 6}, QStringLiteral("Du:")).bold();
    r.pageHeader.text({12, 12, 30, 6}, reports::dateText(period.du));
    r.pageHeader.text({50, 12, 12, 6}, QStringLiteral("Au:")).bold();
    r.pageHeader.text({62, 12, 30, 6}, reports::dateText(period.au));
    if (period.client) {
        r.pageHeader.text({0, 19, 16, 6}, QStringLiteral("Client:")).bold();
        r.pageHeader.text({16, 19, w - 16, 6}, period.clientName);
    }

    // The three amounts share one caption.
    const double xDate = 0, xNom = 22, xDes = 72, xAmounts = 130, amount = (w - xAmounts) / 3;
    r.columnHeader.height = 8;
    r.columnHeader.text({xDate, 0, xNom - xDate, 8}, QStringLiteral("Date")).bold().framed();
    r.columnHeader.text({xNom, 0, xDes - xNom, 8}, QStringLiteral("Nom ou Raison Sociale")).bold().framed();
    r.columnHeader.text({xDes, 0, xAmounts - xDes, 8}, QStringLiteral("Désignation Service")).bold().framed();
    r.columnHeader.text({xAmounts, 0, w - xAmounts, 8}, QStringLiteral("Total/ret/Net")).bold().framed().center();

    const auto net = [](const Context& c) {
        // An item of 1 000.000 with 15.000 withheld shows 985.000 as net; the same lambda feeds
        // both the detail cell and the net total.
        return QVariant(c.number(e::TOTAL) - c.number(e::MTRETENUE));
    };
    r.detail.height = 6;
    r.detail.field({xDate, 0, xNom - xDate, 6}, [](const Context& c) {
        return reports::dateText(c.value(e::DATELE).toDate());
    }).top();
    // The name and the designation may grow to several lines, so the other cells are pinned to the
    // top of the row.
    r.detail.field({xNom, 0, xDes - xNom, 6}, col(e::NOM)).growing().top();
    r.detail.richText({xDes, 0, xAmounts - xDes, 6}, designationHtml).growing();
    r.detail.number({xAmounts, 0, amount, 6}, col(e::TOTAL), money).right().top();
    r.detail.number({xAmounts + amount, 0, amount, 6}, col(e::MTRETENUE), money).right().top();
    r.detail.number({xAmounts + 2 * amount, 0, amount, 6}, net, money).right().top();
    r.detail.line({0, 0}, {w, 0}).noSheet();

    // These totals belong to no group, so they run over the whole period and feed the three
    // summary lines.
    r.addTotal(QStringLiteral("ttc"), col(e::TOTAL));
    r.addTotal(QStringLiteral("retenues"), col(e::MTRETENUE));
    r.addTotal(QStringLiteral("net"), net);
    r.summary.height = 22;
    r.summary.line({0, 1}, {w, 1}).noSheet();
    const struct {
        double y;
        const char* caption;
        const char* total;
    } sums[] = {{3, "Total TTC", "ttc"}, {9, "Total Retenues", "retenues"}, {15, "Total à Payer", "net"}};
    // The captions sit 6 apart at y 3, 9 and 15, inside the 22-high summary and below its rule at
    // y 1.
    for (const auto& s : sums) {
        r.summary.text({xDes, s.y, xAmounts - xDes, 6}, QString::fromUtf8(s.caption)).bold().right();
        r.summary.number({xAmounts, s.y, w - xAmounts, 6}, reports::total(QString::fromLatin1(s.total)), money).bold().right();
    }
    reports::addRuledPageFooter(r);
    return r;
}

QString encoursSql(bool oneClient)
{
    // The condition nfacture is null keeps only items not yet invoiced. The client condition, and
    // with it the :client parameter, is added only for one client.
    return QStringLiteral("select * from encoursdetail where datele between :du and :au and nfacture is null%1 "
                          "order by numero")
        .arg(oneClient ? QStringLiteral(" and client = :client") : QString());
}

void bindEncours(db::Dataset& items, const EncoursPeriod& period)
{
    // The SQL is set first, with the client filter matching period.client, and then the parameters
    // it names are bound: du and au always, client only when one is given.
    items.setSql(encoursSql(period.client.has_value()));
    items.setParam(QStringLiteral("du"), period.du);
    items.setParam(QStringLiteral("au"), period.au);
    if (period.client)
        items.setParam(QStringLiteral("client"), *period.client);
}

reports::PageModel encoursPages(db::Connection& connection, const EncoursPeriod& period)
{
    db::Dataset items(connection, QStringLiteral("QueryEncours"));
    bindEncours(items, period);
    items.open();
    const reports::DatasetSource rows(items);
    reports::PageModel pages = reports::layoutReport(encoursReport(period), rows);
    // The layout reads its rows from items, so the dataset is closed only once the pages are
    // built.
    items.close();
    return pages;
}

void previewEncours(db::Connection& connection, const EncoursPeriod& period, QWidget* parent)
{
    const reports::PageModel pages = encoursPages(connection, period);
    reports::previewReport(pages, parent);
}

namespace {

QString clientName(db::Connection& connection, int client)
{
    db::Dataset q(connection, QStringLiteral("QueryClientEncours"));
    q.setSql(QStringLiteral("select identite from client where client = :client"));
    q.setParam(QStringLiteral("client"), client);
    q.open();
    // An unknown client number stops the command with a CommandError naming it.
    if (q.isEmpty())
        throw reports::CommandError(QStringLiteral("client inconnu : %1").arg(client));
    return q.field(cl::IDENTITE).asString();
}

} // namespace

void registerReportCommands()
{
    using reports::OptionKind;
    reports::registerReportCommand(
        {QStringLiteral("encours"),
         QStringLiteral("travaux en cours non facturés d'une période, de tous les clients ou d'un seul"),
         {{QStringLiteral("from"), OptionKind::Date, true, QStringLiteral("DATE")},
          {QStringLiteral("to"), OptionKind::Date, true, QStringLiteral("DATE")},
          {QStringLiteral("client"), OptionKind::Integer, false, QStringLiteral("N")}},
         [](db::Connection& connection, const reports::CommandArgs& args) {
             // from and to are required and client is optional; the name is looked up only when a
             // client is given, for the page header.
             EncoursPeriod period{args.date(QStringLiteral("from")), args.date(QStringLiteral("to")), {}, {}};
             if (args.has(QStringLiteral("client"))) {
                 period.client = args.integer(QStringLiteral("client"));
                 period.clientName = clientName(connection, *period.client);
             }
             return encoursPages(connection, period);
         }});
}

} // namespace wip
