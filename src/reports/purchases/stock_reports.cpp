/*
 * Produces two stock reports. The first gives every article's quantity at a date, read straight
 * from the stockarticle procedure. The second is one article's stock card over a period, built in
 * memory. For the card, stockCardPages reads the opening quantity and then walks the MVTARTICLE
 * movements. It labels each movement, adds supplier names from frsfacture, and carries a running
 * stock forward from that opening figure. The "fiche-stock" command normalises the article code
 * and looks up its designation first, so an unknown code is refused before any movement is read.
 */
#include "stock_reports.h"

#include "columns.h"
#include "dataset_source.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "layout.h"
#include "report_commands.h"

#include <QHash>

namespace purchases {

using reports::col;
using reports::Context;
using reports::dateText;

namespace {

// The columns of mvtarticle that the stock card reads, and the card's own rows.
namespace card {
// These names label the in-memory card columns. The QStringList in stockCardRows and each addRow
// there must keep the same order.
constexpr QLatin1String RDATE{"RDATE"}, RNUMERO{"RNUMERO"}, RQUANTITE{"RQUANTITE"}, LIBELLE{"LIBELLE"},
    LIBELLE2{"LIBELLE2"}, NOM{"NOM"}, STOCK{"STOCK"};
} // namespace card

} // namespace

reports::Report stockReport(const QDate& date)
{
    reports::Report r;
    r.title = QStringLiteral("Etat des Stocks");
    r.page = reports::PageSetup::a4();
    const double w = r.page.contentWidth();
    r.pageHeader.height = 20;
    r.pageHeader.text({0, 0, w, 9}, QStringLiteral("Etat des Stocks")).size(16).bold().center();
    r.pageHeader.text({0, 12, 10, 6}, QStringLiteral("Du:")).bold();
    r.pageHeader.text({10, 12, 40, 6}, dateText(date));
    // The code column ends at xDes and the designation column at xQte. The quantity takes the rest
    // of the width.
    const double xDes = 35, xQte = 150;
    r.columnHeader.height = 8;
    r.columnHeader.text({0, 0, xDes, 8}, QStringLiteral("Code Article")).bold().framed();
    r.columnHeader.text({xDes, 0, xQte - xDes, 8}, QStringLiteral("Désignation")).bold().framed();
    r.columnHeader.text({xQte, 0, w - xQte, 8}, QStringLiteral("Quantité")).bold().framed().center();
    r.detail.height = 6;
    r.detail.field({0, 0, xDes, 6}, col(QStringLiteral("ARTICLE")));
    r.detail.field({xDes, 0, xQte - xDes, 6}, col(QStringLiteral("DESIGNATION")));
    r.detail.number({xQte, 0, w - xQte, 6}, col(QStringLiteral("QUANTITE")), QStringLiteral("# ##0.00")).right();
    reports::addRuledPageFooter(r);
    return r;
}

reports::PageModel stockPages(db::Connection& connection, const QDate& date)
{
    db::Dataset stock(connection, QStringLiteral("QueryEtatStock"));
    // The procedure counts what moved strictly before its date; the stock at a day counts that day.
    stock.setSql(QStringLiteral("select * from stockarticle(:date) order by article"));
    // A report for the 10th passes the 11th, so moves dated the 10th count.
    stock.setParam(QStringLiteral("date"), date.addDays(1));
    stock.open();
    const reports::DatasetSource rows(stock);
    return reports::layoutReport(stockReport(date), rows);
}

double openingQuantity(db::Connection& connection, const QString& article, const QDate& du)
{
    db::Dataset q(connection, QStringLiteral("QueryStockReport"));
    // du is passed unchanged, so under the procedure's before-the-date rule the opening leaves out
    // moves dated du itself.
    q.setSql(QStringLiteral("select quantite FROM stockarticle(:datele) where article=:article"));
    q.setParam(QStringLiteral("datele"), du);
    q.setParam(QStringLiteral("article"), article);
    q.open();
    // An article with no row starts from 0. Otherwise the first column of the first row is the
    // quantity.
    return q.isEmpty() ? 0 : q.field(0).asDouble();
}

std::unique_ptr<reports::MemorySource> stockCardRows(db::Connection& connection, const StockCardQuery& query,
                                                     double opening)
{
    // Supplier names are keyed by invoice number and loaded once for all invoices. If an invoice
    // number appears twice, the later row replaces the earlier one.
    QHash<int, QString> suppliers;
    {
        db::Dataset invoices(connection, QStringLiteral("QueryFrsFacture"));
        invoices.setSql(QStringLiteral("select nfacture, nom from frsfacture"));
        invoices.open();
        invoices.fetchAll();
        for (int i = 0; i < invoices.rowCount(); ++i)
            suppliers.insert(invoices.value(i, 0).toInt(), invoices.value(i, 1).toString());
    }
    db::Dataset moves(connection, QStringLiteral("QueryMvtArticle"));
    moves.setSql(QStringLiteral("select * FROM MVTARTICLE (:article,:datedu,:dateau )"));
    moves.setParam(QStringLiteral("article"), query.article);
    moves.setParam(QStringLiteral("datedu"), query.du);
    moves.setParam(QStringLiteral("dateau"), query.au);
    moves.open();
    const reports::DatasetSource m(moves);
    auto rows = std::make_unique<reports::MemorySource>(
        QStringList{card::RDATE, card::LIBELLE, card::RNUMERO, card::NOM, card::RQUANTITE, card::LIBELLE2,
                    card::STOCK});
    double stock = opening;
    for (int i = 0; i < m.rowCount(); ++i) {
        // Text columns are trimmed before being joined into labels.
        const auto text = [&](const char* column) { return m.value(i, QString::fromLatin1(column)).toString().trimmed(); };
        const int type = m.value(i, QStringLiteral("RTYPE")).toInt();
        const int numero = m.value(i, card::RNUMERO).toInt();
        QString first, second, name;
        // Type -1 is labelled as truck maintenance, on two lines. Type 1 is a supplier purchase,
        // and its name is looked up by the movement number; a missing invoice gives an empty name.
        // Any other type gets empty labels and no name.
        if (type == -1) {
            first = QStringLiteral("Entretien camion:") + text("RCAMION") + QStringLiteral("  ") + text("REMPLACEMENT");
            second = QStringLiteral("N.S:") + text("RNUMEROSERIE") + QStringLiteral(" Cause:") + text("RCAUSE");
        } else if (type == 1) {
            first = QStringLiteral("Achat BL Fournisseur n° ");
            name = suppliers.value(numero);
        }
        const double quantity = m.value(i, card::RQUANTITE).toDouble();
        // The type is the movement's sign. From an opening of 10, a type 1 move of 5 gives 15, and
        // a type -1 move of 2 then gives 13. A type 0 move leaves the stock unchanged.
        stock += type * quantity;
        // The values follow the column order set when rows was created, ending with the stock
        // after this move.
        rows->addRow({m.value(i, card::RDATE), first, numero, name, quantity, second, stock});
    }
    return rows;
}

reports::Report stockCardReport(const StockCardQuery& query, double opening)
{
    reports::Report r;
    r.title = QStringLiteral("Fiche de Stock");
    r.page = reports::PageSetup::a4(true);
    const double w = r.page.contentWidth();
    r.pageHeader.height = 27;
    r.pageHeader.text({0, 0, w, 9}, QStringLiteral("Fiche de Stock")).size(16).bold().center();
    r.pageHeader.text({0, 12, 20, 6}, QStringLiteral("Article : ")).bold();
    r.pageHeader.text({20, 12, w - 20, 6}, query.article + QStringLiteral("  ") + query.designation);
    r.pageHeader.text({0, 19, 12, 6}, QStringLiteral("Du : ")).bold();
    r.pageHeader.text({12, 19, 28, 6}, dateText(query.du));
    r.pageHeader.text({45, 19, 12, 6}, QStringLiteral("Au : ")).bold();
    r.pageHeader.text({57, 19, 28, 6}, dateText(query.au));
    r.pageHeader.text({100, 19, 16, 6}, QStringLiteral("Report:")).bold();
    // The opening quantity prints with mask "0", so it shows no decimals.
    r.pageHeader.number({116, 19, 30, 6}, reports::constant(opening), QStringLiteral("0"));

    const struct {
        double x, width;
        const char* caption;
    } columns[] = {{0, 22, "Date Mvt"}, {22, 95, "Libelle"}, {117, 20, "N°Interne"},
                   {137, 70, "Nom/ Raison"}, {207, 25, "Quantité"}, {232, w - 232, "Stock"}};
    r.columnHeader.height = 8;
    for (const auto& c : columns)
        r.columnHeader.text({c.x, 0, c.width, 8}, QString::fromUtf8(c.caption)).bold().framed();
    // Each row is two 5-high lines: LIBELLE on top and LIBELLE2 under it. The other fields fill
    // only the first line.
    r.detail.height = 10;
    r.detail.field({0, 0, 22, 5}, [](const Context& c) { return dateText(c.value(card::RDATE).toDate()); });
    r.detail.field({22, 0, 95, 5}, col(card::LIBELLE));
    r.detail.field({22, 5, 95, 5}, col(card::LIBELLE2));
    r.detail.field({117, 0, 20, 5}, col(card::RNUMERO)).right();
    r.detail.field({137, 0, 70, 5}, col(card::NOM));
    r.detail.number({207, 0, 25, 5}, col(card::RQUANTITE), QStringLiteral("# ##0.00")).right();
    r.detail.number({232, 0, w - 232, 5}, col(card::STOCK), QStringLiteral("# ###.00")).right();
    reports::addRuledPageFooter(r);
    return r;
}

reports::PageModel stockCardPages(db::Connection& connection, const StockCardQuery& query)
{
    // The opening is read once and used for both the running stock and the header's "Report:"
    // figure, so the two always agree.
    const double opening = openingQuantity(connection, query.article, query.du);
    const auto rows = stockCardRows(connection, query, opening);
    // rows is held by the unique_ptr until layoutReport returns.
    return reports::layoutReport(stockCardReport(query, opening), *rows);
}

QString productDesignation(db::Connection& connection, const QString& article)
{
    db::Dataset q(connection, QStringLiteral("QueryProduitNom"));
    q.setSql(QStringLiteral("select designation from produit_charge where code = :code"));
    q.setParam(QStringLiteral("code"), article);
    q.open();
    // An unknown code becomes a command refusal that names the code.
    if (q.isEmpty())
        throw reports::CommandError(QStringLiteral("article inconnu : %1").arg(article));
    return q.field(::col::produit_charge::DESIGNATION).asString();
}

void registerStockReportCommands()
{
    using reports::OptionKind;
    const auto date = [](const char* name) {
        return reports::CommandOption{QString::fromLatin1(name), OptionKind::Date, true, QStringLiteral("DATE")};
    };
    reports::registerReportCommand({QStringLiteral("etat-stock"), QStringLiteral("stock de chaque article à une date"),
                                    {date("to")}, [](db::Connection& c, const reports::CommandArgs& a) {
                                        return stockPages(c, a.date(QStringLiteral("to")));
                                    }});
    reports::registerReportCommand(
        {QStringLiteral("fiche-stock"), QStringLiteral("mouvements d'un article sur une période"),
         {{QStringLiteral("article"), OptionKind::Text, true, QStringLiteral("CODE")}, date("from"), date("to")},
         [](db::Connection& c, const reports::CommandArgs& a) {
             // The article is trimmed and upper-cased before both the lookup and the movements
             // query. designation starts empty and is filled on the next line.
             StockCardQuery q{a.text(QStringLiteral("article")).trimmed().toUpper(), {}, a.date(QStringLiteral("from")),
                              a.date(QStringLiteral("to"))};
             q.designation = productDesignation(c, q.article);
             return stockCardPages(c, q);
         }});
}

} // namespace purchases
