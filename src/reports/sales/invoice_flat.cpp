// TFRMFactureFORFAIT: a flat-rate company charges no VAT; one list of lines with their codes.
#include "columns.h"
#include "invoice_parts.h"

namespace sales::invoice {

namespace {

namespace inv = ::col::clifacture;
namespace l = ::col::clifacturedetail;

} // namespace

reports::Report flatReport(const InvoiceData& invoice)
{
    reports::Report r = blankInvoice(QStringLiteral("Facture Etat"));
    const double w = r.page.contentWidth();
    addHeaderTop(r, invoice);
    reports::Band& h = r.pageHeader;
    const double top = pictureHeight + 3 + 7;
    h.field({clientX, top, w - clientX, 6}, reports::constant(invoice.text(inv::ADRESSE))).wrapped();
    h.field({clientX, top + 12, w - clientX, 6}, reports::constant(invoice.text(inv::VILLE)));

    const struct {
        double from, to;
        const char* caption;
        QLatin1String column;
        const QString* mask;
    } columns[] = {{0, 30, "Code", l::ARTICLE, nullptr},
                   {30, 115, "Désignation", l::DESIGNATION, nullptr},
                   {115, 135, "Qté", l::QUANTITE, &lineMoney},
                   {135, 160, "Prix U", l::PRIX, &lineMoney},
                   {160, w, "Total ", l::HTAXE, &lineMoney}};
    r.columnHeader.height = 8;
    r.detail.height = lineHeight;
    for (const auto& c : columns) {
        const QRectF caption{c.from, 0, c.to - c.from, 7};
        const QRectF cell{c.from, 0, c.to - c.from, lineHeight};
        const QString column = c.column;
        r.columnHeader.text(caption, QString::fromUtf8(c.caption)).bold().center().framed();
        if (c.mask)
            r.detail.number(cell, reports::col(column), *c.mask).right().top();
        else if (column == l::DESIGNATION)
            r.detail.richText(cell, [](const reports::Context& x) { return html(x.text(l::DESIGNATION)); })
                .growing();
        else
            r.detail.field(cell, reports::col(column)).top();
    }

    const auto a = [&](QLatin1String column) { return invoice.amount(column); };
    const double total = a(inv::TOTAL);
    std::vector<TotalLine> totals = {grossTotal(invoice, QStringLiteral("TOTAL BRUT ")),
                                     {QStringLiteral("TOTAL Remise"), a(inv::REMISE)}};
    // An invoice that nevertheless carries VAT says so, so that what is printed adds up to what is asked.
    if (a(inv::TVA) != 0)
        totals.push_back({QStringLiteral("TOTAL TVA"), a(inv::TVA)});
    totals.push_back({QStringLiteral("Timbre Fiscal"), a(inv::TIMBRE)});
    totals.push_back({QStringLiteral("TOTAL A PAYER"), total});
    // The words state the amount printed beside "TOTAL A PAYER".
    InvoiceData closing = invoice;
    if (a(inv::TVA) == 0)
        closing.rates.clear(); // no VAT charged: no breakdown of it
    addClosing(r, closing, totals, total);
    return r;
}

} // namespace sales::invoice
