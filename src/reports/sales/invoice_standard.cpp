// TFrmfactureclientetat: the lines grouped by service, each group closed by the running total of
// the lines printed so far.
#include "columns.h"
#include "invoice_parts.h"

namespace sales::invoice {

namespace {

namespace inv = ::col::clifacture;
namespace l = ::col::clifacturedetail;

} // namespace

reports::Report standardReport(const InvoiceData& invoice)
{
    reports::Report r = blankInvoice(QStringLiteral("Facture Etat"));
    const double w = r.page.contentWidth();
    const double y = addHeaderTop(r, invoice);
    reports::Band& h = r.pageHeader;
    const double top = pictureHeight + 3 + 7;
    h.text({clientX, top, 20, 6}, QStringLiteral("Adresse:")).bold();
    h.field({clientX + 20, top, w - clientX - 20, 6}, reports::constant(invoice.text(inv::ADRESSE))).wrapped();
    h.field({clientX + 20, top + 12, w - clientX - 20, 6}, reports::constant(invoice.text(inv::VILLE)));
    h.text({0, y, 20, 6}, QStringLiteral("Affaire")).bold().top();
    h.richText({20, y, w - 20, headerHeight - y - 1}, reports::constant(html(invoice.text(inv::AFFAIRE))));

    const auto key = [](const reports::Context& c) {
        return QVariant(QStringLiteral("ARTICLE:") + c.text(l::ARTICLE));
    };
    reports::Group& g = r.addGroup(QStringLiteral("service"), key);
    g.header.height = 15;
    g.header.field({0, 1, w, 6}, [](const reports::Context& c) {
        return QVariant(QStringLiteral("Type des Services:") + c.text(l::ARTICLE));
    }).bold();
    addLineCaptions(g.header, 8, w);
    // Not reset between groups: each group's "TOTAL" is the sum of the lines printed so far.
    r.addTotal(QStringLiteral("lignes"), reports::col(l::HTAXE));
    addGroupTotal(g.footer, QStringLiteral("lignes"), w);

    addLineFields(r.detail, w);
    addClosing(r, invoice, vatTotals(invoice), invoice.netToPay());
    return r;
}

} // namespace sales::invoice
