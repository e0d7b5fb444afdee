/*
 * Prints credit notes and quotes with one form. The two AvoirPrint instances supply each kind's
 * tables, titles and messages. readAvoir gathers one document into an InvoiceData. That covers the
 * header row's columns, the company, the VAT by rate, the words of the client's currency and, for
 * credit notes only, the invoices the lines came from. avoirPages then reads the lines ordered by
 * lg and lays them out on a report built from the shared invoice parts. Both commands are
 * registered in one loop over the two prints.
 */
#include "avoir_print.h"

#include "columns.h"
#include "dataset_source.h"
#include "db/dataset.h"
#include "document_commands.h"
#include "invoice_parts.h"
#include "layout.h"
#include "money/millimes.h"

namespace sales {

namespace {

// A quote has the same columns as a credit note.
namespace av = ::col::cliavoir;
namespace l = ::col::cliavoirdetail;

} // namespace

const AvoirPrint& creditNotePrint()
{
    // Each print is one static instance. readAvoir and registerAvoirCommands tell the kinds apart
    // by comparing its address.
    static const AvoirPrint print{::col::cliavoir::table,
                                  ::col::cliavoirdetail::table,
                                  QStringLiteral("Facture d'Avoir"),
                                  QStringLiteral("Avoir N° :"),
                                  QStringLiteral("Arrêté le Présent Avoir à la somme de:"),
                                  QStringLiteral("credit-note"),
                                  QStringLiteral("avoir inconnu : %1")};
    return print;
}

const AvoirPrint& quotePrint()
{
    static const AvoirPrint print{::col::clientdevis::table,
                                  ::col::clidevisdetail::table,
                                  QStringLiteral("Facture Proforma"),
                                  QStringLiteral("Facture Proforma N° :"),
                                  QStringLiteral("Arrêtée la Présente Facture Proforma à la somme de:"),
                                  QStringLiteral("quote"),
                                  QStringLiteral("devis inconnu : %1")};
    return print;
}

std::vector<VatRate> vatBreakdown(db::Connection& connection, const AvoirPrint& print, int number)
{
    return sales::vatBreakdown(connection, print.linesTable, number);
}

std::vector<CorrectedInvoice> correctedInvoiceList(db::Connection& connection, int number)
{
    db::Dataset q(connection, QStringLiteral("QueryFacturesAvoir"));
    // Lines without an origin invoice are skipped, and each origin is listed once, in ascending
    // number. The left join keeps an origin whose invoice no longer exists, with a null date.
    q.setSql(QStringLiteral("select distinct d.nfactureorigine, f.datele from cliavoirdetail d "
                            "left join clifacture f on f.nfacture = d.nfactureorigine "
                            "where d.nfacture = :numero and d.nfactureorigine is not null order by 1"));
    q.setParam(QStringLiteral("numero"), number);
    q.open();
    std::vector<CorrectedInvoice> invoices;
    for (q.first(); !q.eof(); q.next())
        invoices.push_back({q.field(0).asInteger(), q.field(1).isNull() ? QDate() : q.field(1).asDate()});
    return invoices;
}

QString correctedInvoices(db::Connection& connection, int number)
{
    QStringList invoices;
    for (const CorrectedInvoice& invoice : correctedInvoiceList(connection, number)) {
        QString one = QStringLiteral("N° ") + QString::number(invoice.number);
        if (invoice.date.isValid())
            one += QStringLiteral(" du ") + reports::dateText(invoice.date);
        invoices << one;
    }
    // Origins 5 and 7, where invoice 7 is gone, give "Avoir sur facture(s) N° 5 du <its date>, N°
    // 7". No origins give an empty string.
    return invoices.isEmpty() ? QString() : QStringLiteral("Avoir sur facture(s) ") + invoices.join(QStringLiteral(", "));
}

std::optional<InvoiceData> readAvoir(db::Connection& connection, const AvoirPrint& print, int number)
{
    db::Dataset header(connection, QStringLiteral("QueryAvoir"));
    // The table name comes from the print, so one query serves both the credit note and the quote.
    header.setSql(QStringLiteral("select * from %1 where nfacture = :numero").arg(print.table.toLower()));
    header.setParam(QStringLiteral("numero"), number);
    header.open();
    if (header.isEmpty())
        return std::nullopt;
    InvoiceData document;
    document.number = number;
    // Every column of the header row is copied by name, so the form can read any of them through
    // document.
    for (int i = 0; i < header.fieldCount(); ++i)
        document.header.insert(header.field(i).name(), header.field(i).value());
    readCompany(connection, document);
    document.rates = vatBreakdown(connection, print, number);
    // Only the credit note gets the corrected-invoices line, since correctedInvoiceList always
    // reads cliavoirdetail.
    if (&print == &creditNotePrint())
        document.reference = correctedInvoices(connection, number);
    // The words of the client's currency: the document keeps none of its own.
    db::Dataset client(connection, QStringLiteral("QueryClient"));
    client.setSql(QStringLiteral("select devise from client where client = :client"));
    client.setParam(QStringLiteral("client"), header.value(av::CLIENT));
    client.open();
    // If the client row is missing, an empty currency code is passed to unitWordsOf.
    document.words = frame::unitWordsOf(connection, client.isEmpty() ? QString() : client.field(0).asString());
    return document;
}

namespace {

using namespace invoice;

// Code, designation, quantity, unit price, rate, amount.
struct Columns {
    double code, designation, quantity, price, vat, amount, end;
};

Columns columns(double w)
{
    // The x positions of the six columns. The amount column runs from 160 to the content width.
    return {0, 30, 100, 120, 145, 160, w};
}

void addCaptions(reports::Band& band, double width)
{
    const Columns c = columns(width);
    band.height = 8;
    const struct {
        double from, to;
        const char* caption;
    } captions[] = {{c.code, c.designation, "Code Service"}, {c.designation, c.quantity, "Désignation Service"},
                    {c.quantity, c.price, "Qté"},            {c.price, c.vat, "P.U.HT"},
                    {c.vat, c.amount, "TVA"},                {c.amount, c.end, "Total HT"}};
    // Each caption spans from its own x to the next column's x and is framed 7 high inside the
    // band's 8.
    for (const auto& k : captions)
        band.text({k.from, 0, k.to - k.from, 7}, QString::fromUtf8(k.caption)).bold().center().framed();
}

void addLine(reports::Band& band, double width)
{
    const Columns c = columns(width);
    band.height = lineHeight;
    band.field({c.code, 0, c.designation - c.code, lineHeight}, reports::col(l::ARTICLE)).top();
    // The designation may grow. The other cells are top-aligned, so they stay level with the first
    // line of a taller row.
    band.field({c.designation, 0, c.quantity - c.designation, lineHeight}, reports::col(l::DESIGNATION))
        .growing();
    band.number({c.quantity, 0, c.price - c.quantity, lineHeight}, reports::col(l::QUANTITE), lineMoney)
        .right().top();
    band.number({c.price, 0, c.vat - c.price, lineHeight}, reports::col(l::PRIX), lineMoney).right().top();
    band.number({c.vat, 0, c.amount - c.vat, lineHeight}, reports::col(l::TVA), rate).right().top();
    band.number({c.amount, 0, c.end - c.amount, lineHeight}, reports::col(l::HTAXE), lineMoney)
        .right().top();
}

// The invoices' block without withholding: a credit note or a quote has none.
std::vector<TotalLine> avoirTotals(const InvoiceData& document)
{
    const auto a = [&](QLatin1String column) { return document.amount(column); };
    std::vector<TotalLine> lines;
    lines.push_back(grossTotal(document, QStringLiteral("TOTAL BRUT HT")));
    // A discount line appears only when there is a discount. An exempt document shows its TVAREEL
    // as suspended VAT instead of TOTAL TVA.
    if (a(av::REMISE) != 0)
        lines.push_back({QStringLiteral("TOTAL Remise"), a(av::REMISE)});
    if (document.exempt())
        lines.push_back({QStringLiteral("TVA en Suspension"), a(av::TVAREEL)});
    else
        lines.push_back({QStringLiteral("TOTAL TVA"), a(av::TVA)});
    lines.push_back({QStringLiteral("Timbre Fiscal"), a(av::TIMBRE)});
    lines.push_back({QStringLiteral("TOTAL TTC"), a(av::TOTAL)});
    return lines;
}

} // namespace

reports::Report avoirReport(const AvoirPrint& print, const InvoiceData& document)
{
    reports::Report r = blankInvoice(print.title);
    const double w = r.page.contentWidth();
    addHeaderTop(r, document, print.numberCaption);
    reports::Band& h = r.pageHeader;
    // The client's address starts 10 below the picture, and the city and postcode line sits 12
    // below that.
    const double top = pictureHeight + 3 + 7;
    h.field({clientX, top, w - clientX, 6}, reports::constant(document.text(av::ADRESSE))).wrapped();
    h.field({clientX, top + 12, w - clientX, 6},
            reports::constant(document.text(av::VILLE) + QStringLiteral("  ")
                              + document.text(av::CPOSTAL)));
    addCaptions(r.columnHeader, w);
    addLine(r.detail, w);
    // The amount in words is taken from the document's TOTAL, the same figure as the TOTAL TTC
    // line.
    addClosing(r, document, avoirTotals(document), document.amount(av::TOTAL), print.wordsCaption);
    return r;
}

reports::PageModel avoirPages(db::Connection& connection, const AvoirPrint& print, const InvoiceData& document)
{
    db::Dataset lines(connection, QStringLiteral("QueryAvoirDetail"));
    // Lines come from the print's own lines table in lg order, which is the order they print in.
    lines.setSql(QStringLiteral("select * from %1 where nfacture = :numero order by lg").arg(print.linesTable.toLower()));
    lines.setParam(QStringLiteral("numero"), document.number);
    lines.open();
    const reports::DatasetSource rows(lines);
    return reports::layoutReport(avoirReport(print, document), rows);
}

void registerAvoirCommands()
{
    // Each lambda captures a pointer to a static print, which stays valid for as long as the
    // program runs.
    for (const AvoirPrint* print : {&creditNotePrint(), &quotePrint()})
        reports::registerDocumentCommand(
            {print->command,
             print == &creditNotePrint() ? QStringLiteral("un avoir client, avec sa TVA par taux")
                                         : QStringLiteral("un devis (facture proforma), avec sa TVA par taux"),
             {},
             [print](db::Connection& connection, int number, const reports::CommandArgs&) {
                 const std::optional<InvoiceData> document = readAvoir(connection, *print, number);
                 // A number with no document is refused with the print's own message, for example
                 // "devis inconnu : 12".
                 if (!document)
                     throw reports::CommandError(print->unknown.arg(number));
                 return avoirPages(connection, *print, *document);
             }});
}

} // namespace sales
