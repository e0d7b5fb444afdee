// The carrier's invoice in its three layouts: detailed (TfrmFacturetransportEtat), grouped by
// service (TfrmFacturetransportgroupe) and by loading place (TFrmFacturetransportEtatchargement).
#include "columns.h"
#include "invoice_parts.h"

namespace sales::invoice {

using reports::Context;

namespace {

namespace inv = ::col::clifacture;
namespace l = ::col::clifacturedetail;

// One column of the lines: its caption, where it ends, and what it prints.
struct Column {
    // The caption is a UTF-8 literal, converted with QString::fromUtf8 when the header is drawn.
    const char* caption;
    double to; // millimetres from the left; the last column ends at the page's width
    // The value is evaluated once per detail row.
    reports::Expr value;
    QString mask = {}; // empty: text
};

// Returns an expression that formats the row's date column through reports::dateText. The column
// is captured by value, so the lambda stays valid after the call returns.
reports::Expr dateOf(QLatin1String column)
{
    return [column](const Context& c) { return QVariant(reports::dateText(c.value(column).toDate())); };
}

// Lays the columns out left to right, each one starting where the previous one ended. Captions go
// in an 11 mm header band as framed, wrapped 10 mm boxes. For example, in detailColumns "Ordre N°"
// spans 0–24, "Dossier N" spans 24–48, and "Total HT" spans 166 to the content width.
void addColumns(reports::Report& r, const std::vector<Column>& columns)
{
    const double w = r.page.contentWidth();
    reports::Band& heads = r.columnHeader;
    reports::Band& line = r.detail;
    heads.height = 11;
    line.height = lineHeight;
    double from = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        // The last column always ends at the content width, so the 0 given as its end in the
        // tables is never read.
        const double to = i + 1 == columns.size() ? w : c.to;
        heads.text({from, 0, to - from, 10}, QString::fromUtf8(c.caption)).size(8).bold().center().framed().wrapped();
        // A column without a mask prints as text, inset 0.5 mm and growing with its content. A
        // column with a mask prints as a right-aligned number.
        if (c.mask.isEmpty())
            line.field({from + 0.5, 0, to - from - 0.5, lineHeight}, c.value).top().growing();
        else
            line.number({from, 0, to - from, lineHeight}, c.value, c.mask).right().top();
        // The next column starts where this one ends, so the columns neither overlap nor leave
        // gaps.
        from = to;
    }
}

// The client's address under its name, and the order's reference when the layout prints it.
void addClientAndOrder(reports::Report& r, const InvoiceData& invoice, bool withOrder)
{
    const double w = r.page.contentWidth();
    // addHeaderTop returns the y where the block below the client goes; the order reference is
    // printed there.
    const double y = addHeaderTop(r, invoice);
    reports::Band& h = r.pageHeader;
    const double top = pictureHeight + 3 + 7;
    h.field({clientX, top, w - clientX, 6}, reports::constant(invoice.text(inv::ADRESSE))).wrapped();
    h.field({clientX, top + 12, w - clientX, 6}, reports::constant(invoice.text(inv::VILLE)));
    // A reference made only of spaces counts as absent, so neither the caption nor the value is
    // printed.
    if (withOrder && !invoice.text(inv::BONCOMMANDE).trimmed().isEmpty()) {
        h.text({0, y, 40, 6}, QStringLiteral("Bon de Commande :")).bold();
        h.field({40, y, w - 40, 6}, reports::constant(invoice.text(inv::BONCOMMANDE)));
    }
}

// The invoices' block; "TOTAL A PAYER" always closes it.
std::vector<TotalLine> transportTotals(const InvoiceData& invoice)
{
    // The "TOTAL A PAYER" line with netToPay is appended only when vatTotals did not already end
    // with it, so the line never appears twice.
    std::vector<TotalLine> lines = vatTotals(invoice);
    if (lines.back().caption != QLatin1String("TOTAL A PAYER"))
        lines.push_back({QStringLiteral("TOTAL A PAYER"), invoice.netToPay()});
    return lines;
}

std::vector<Column> detailColumns()
{
    return {{"Ordre N°", 24, reports::col(l::ORDREMISSION)},
            {"Dossier N", 48, reports::col(l::NUMERODOSSIER)},
            {"Date", 68, dateOf(l::DATEBONTRANSPORT)},
            {"Désignation Service", 118, reports::col(l::LIBELLESERVICE)},
            {"Qté", 134, reports::col(l::QUANTITE), lineMoney},
            {"P.U.HT", 154, reports::col(l::PRIX), lineMoney},
            {"TVA", 166, reports::col(l::TVA), rate},
            {"Total HT", 0, reports::col(l::HTAXE), lineMoney}};
}

std::vector<Column> loadingColumns()
{
    return {{"Ordre N°", 18, reports::col(l::ORDREMISSION)},
            {"Remorque", 40, reports::col(l::NUMERODOSSIER)},
            {"Date Chargement", 61, dateOf(l::DATECHARGEMENT)},
            {"Date Déchargement", 83, dateOf(l::DATEDECHARGEMENT)},
            {"Désignation Service", 122, reports::col(l::LIBELLESERVICE)},
            {"Qté", 137, reports::col(l::QUANTITE), lineMoney},
            {"P.U.HT", 155, reports::col(l::PRIX), lineMoney},
            {"TVA", 165, reports::col(l::TVA), rate},
            {"Total HT", 0, reports::col(l::HTAXE), lineMoney}};
}

// The rows of groupedTransportLinesSql: the amount before discount, and the unit price it makes,
// which a group of no quantity has not.
std::vector<Column> groupedColumns()
{
    // The unit price is the group's gross amount divided by its summed quantity: 300 over 4 gives
    // 75. A zero quantity yields a null QVariant, so the cell stays blank instead of dividing by
    // zero.
    const reports::Expr unitPrice = [](const Context& c) {
        const double quantity = c.number(l::QUANTITE);
        return quantity == 0 ? QVariant() : QVariant(c.number(l::HTAXEBRUT) / quantity);
    };
    return {{"Code service", 28, reports::col(l::ARTICLE)},
            {"Désignation Service", 102, reports::col(l::LIBELLESERVICE)},
            {"Volume", 124, reports::col(l::QUANTITE), lineMoney},
            {"P.U.HT", 148, unitPrice, lineMoney},
            {"TVA", 162, reports::col(l::TVA), rate},
            {"Total HT", 0, reports::col(l::HTAXEBRUT), lineMoney}};
}

} // namespace

// Returns one row per distinct article, libelleservice and tva of invoice :numero, with quantite
// and htaxebrut summed. The aliases match the columns that groupedColumns reads.
QString groupedTransportLinesSql()
{
    return QStringLiteral("select article, libelleservice, tva, sum(quantite) as quantite, sum(htaxebrut) as htaxebrut "
                          "from clifacturedetail where nfacture = :numero "
                          "group by article, libelleservice, tva order by article, libelleservice, tva");
}

reports::Report transportReport(const InvoiceData& invoice, InvoiceLayout layout)
{
    reports::Report r = blankInvoice(QStringLiteral("Facture Etat"));
    // The grouped layout never prints the order reference; the detailed and loading layouts print
    // it when it is not blank.
    addClientAndOrder(r, invoice, layout != InvoiceLayout::TransportGrouped);
    addColumns(r, layout == InvoiceLayout::TransportGrouped   ? groupedColumns()
                  : layout == InvoiceLayout::TransportLoading ? loadingColumns()
                                                              : detailColumns());
    // The transport closing is given the header's TOTAL amount, whereas the service layout passes
    // netToPay.
    addClosing(r, invoice, transportTotals(invoice), invoice.amount(inv::TOTAL));
    return r;
}

} // namespace sales::invoice
