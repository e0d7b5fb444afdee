// TFrmfactureclientservice: the address block and the business description; the lines either in
// one list under the page header, or grouped by service with a total of each group.
#include "columns.h"
#include "invoice_parts.h"

namespace sales::invoice {

namespace {

namespace inv = ::col::clifacture;
namespace l = ::col::clifacturedetail;

} // namespace

// Builds the service invoice. With ungrouped, one caption row heads the lines. Otherwise the lines
// are grouped by their ARTICLE value, and each group has a header row naming the service, its own
// captions and a footer total of HTAXE.
reports::Report serviceReport(const InvoiceData& invoice, bool ungrouped)
{
    reports::Report r = blankInvoice(QStringLiteral("Facture Service"));
    const double w = r.page.contentWidth();
    const double y = addHeaderTop(r, invoice);
    reports::Band& h = r.pageHeader;
    // The address block starts 3 + 7 mm below the picture, the same offset as the other invoice
    // layouts.
    const double top = pictureHeight + 3 + 7;
    h.richText({clientX, top, w - clientX, 20}, reports::constant(html(invoice.text(inv::ADRESSE1))));
    h.text({0, y, 45, 6}, QStringLiteral("Description de l'Affaire")).bold().top();
    // The height runs from y to 1 mm short of headerHeight, so the business description fills the
    // rest of the page header.
    h.richText({45, y, w - 45, headerHeight - y - 1}, reports::constant(html(invoice.text(inv::AFFAIRE))));

    if (ungrouped) {
        r.columnHeader.height = 8;
        addLineCaptions(r.columnHeader, 0, w);
    } else {
        const auto key = [](const reports::Context& c) { return c.value(l::ARTICLE); };
        reports::Group& g = r.addGroup(QStringLiteral("service"), key);
        g.header.height = 15;
        g.header.field({0, 1, w, 6}, [](const reports::Context& c) {
            return QVariant(QStringLiteral(" ") + c.text(l::ARTICLE));
        }).bold();
        addLineCaptions(g.header, 8, w);
        // The total is bound to the "service" group, so each footer shows that group's own HTAXE
        // sum. The standard layout's total is not bound to a group and keeps running.
        r.addTotal(QStringLiteral("service"), reports::col(l::HTAXE), QStringLiteral("service"));
        addGroupTotal(g.footer, QStringLiteral("service"), w);
    }

    addLineFields(r.detail, w);
    addClosing(r, invoice, vatTotals(invoice), invoice.netToPay());
    return r;
}

} // namespace sales::invoice
