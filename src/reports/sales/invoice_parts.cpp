/*
 * Builds the pieces the invoice layouts share: the header's top, line captions and fields, group
 * totals, and the closing block with totals, VAT breakdown, amount in words and page footer.
 * Captions, fields, group total and totals all take x positions from columns(), so they stay
 * aligned. Each builder only adds elements to the band or report it is given.
 */
#include "invoice_parts.h"

#include "columns.h"
#include "money/millimes.h"

#include <QTextDocument>
#include <algorithm>

namespace sales::invoice {

using reports::Context;

namespace {

namespace inv = ::col::clifacture;
namespace l = ::col::clifacturedetail;

// Adds two amounts as money::Millimes and converts back to double only for the result.
double sum(double a, double b)
{
    return (money::Millimes::fromAmount(a) + money::Millimes::fromAmount(b)).toDouble();
}

// The line columns: designation, quantity, unit price, rate, amount.
struct Columns {
    double designation, quantity, price, vat, amount, end;
};

Columns columns(double w)
{
    // Millimetres from the left margin; end is the content width, so the amount column takes what
    // lies past 155.
    return {0, 95, 113, 140, 155, w};
}

} // namespace

QVariant html(const QString& text)
{
    // Text the heuristic does not take for rich text is converted to HTML, so plain designations
    // still render in a rich-text cell.
    return Qt::mightBeRichText(text) ? text : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

reports::Report blankInvoice(const QString& title)
{
    reports::Report r;
    r.title = title;
    r.page = reports::PageSetup::a4();
    r.printWhenEmpty = true;
    return r;
}

double addHeaderTop(reports::Report& r, const InvoiceData& invoice, const QString& numberCaption)
{
    const double w = r.page.contentWidth();
    reports::Band& b = r.pageHeader;
    b.height = headerHeight;
    if (!invoice.headerPicture.isEmpty()) {
        // With a letterhead picture the seller is not written here; addClosing puts its name and
        // tax number in the page footer instead.
        b.picture({0, 0, w, pictureHeight}, reports::constant(invoice.headerPicture)).noSheet();
    } else {
        // No letterhead: the seller in text, as the law asks of an invoice.
        const Seller& s = invoice.seller;
        b.text({0, 2, w, 8}, s.name).size(13).bold();
        b.text({0, 11, w, 6}, s.address);
        if (!s.taxNumber.isEmpty())
            b.text({0, 17, w, 6}, QStringLiteral("M.F. : ") + s.taxNumber);
    }
    // The text starts 3 mm below the picture area, at 31 mm, picture or not.
    const double y = pictureHeight + 3;
    // Grows with the caption: "FACTURE N° :" has 12 characters, 2.7 × 12 = 32.4 mm; anything under
    // 12 characters keeps the 32 mm minimum.
    const double captionWidth = std::max(32.0, 2.7 * double(numberCaption.size())); // room for the longer captions
    b.text({0, y, captionWidth, 8}, numberCaption).size(12).bold();
    b.field({captionWidth, y, 50, 8}, reports::constant(invoice.text(inv::NFACTURE))).size(12).bold();
    b.text({0, y + 9, 32, 6}, QStringLiteral("Date :")).bold();
    b.field({32, y + 9, 50, 6}, reports::constant(reports::dateText(invoice.header.value(inv::DATELE).toDate())));
    b.text({0, y + 15, 32, 6}, QStringLiteral("Code Client :")).bold();
    b.field({32, y + 15, 50, 6}, reports::constant(invoice.text(inv::CLIENT)));
    if (!invoice.reference.isEmpty())
        b.text({0, y + 22, clientX - 4, 12}, invoice.reference).bold().wrapped().top();

    b.rect({clientX - 2, y - 1, w - clientX + 2, 36}).noSheet();
    b.field({clientX, y, w - clientX, 7}, reports::constant(invoice.text(inv::IDENTITE))).size(11).bold();
    b.text({clientX, y + 28, 12, 6}, QStringLiteral("M.F:")).bold();
    // An exempt client's fiscal number is not printed: its exemption certificate stands instead.
    if (!invoice.exempt())
        b.field({clientX + 12, y + 28, w - clientX - 12, 6}, reports::constant(invoice.text(inv::MFISCAL)));
    // The client frame ends at y - 1 + 36 = 66 mm, so the returned 68 mm leaves 2 mm below it for
    // the layout's address block.
    return y + 37;
}

TotalLine grossTotal(const InvoiceData& invoice, const QString& caption)
{
    // The amount before discount, summed in millimes; its mask uses a space separator, not
    // totalMoney's comma.
    return {caption, sum(invoice.amount(inv::HTAXE), invoice.amount(inv::REMISE)),
            QStringLiteral("# ##0.000")};
}

std::vector<TotalLine> vatTotals(const InvoiceData& invoice)
{
    const auto a = [&](QLatin1String column) { return invoice.amount(column); };
    std::vector<TotalLine> lines;
    lines.push_back(grossTotal(invoice, QStringLiteral("TOTAL BRUT HT")));
    if (a(inv::REMISE) != 0)
        lines.push_back({QStringLiteral("TOTAL Remise"), a(inv::REMISE)});
    // An exempt invoice shows the VAT it would have carried, TVAREEL, under its own caption in
    // place of TOTAL TVA.
    if (invoice.exempt())
        lines.push_back({QStringLiteral("TVA en Suspension"), a(inv::TVAREEL)});
    else
        lines.push_back({QStringLiteral("TOTAL TVA"), a(inv::TVA)});
    lines.push_back({QStringLiteral("Timbre Fiscal"), a(inv::TIMBRE)});
    lines.push_back({QStringLiteral("TOTAL TTC"), a(inv::TOTAL)});
    // Withholding lines follow TTC only when BASERETENUE is non-zero; only then does TOTAL A PAYER
    // appear, as TOTAL - MTRETENUE, otherwise TTC is last.
    if (a(inv::BASERETENUE) != 0) {
        lines.push_back({QStringLiteral("Base Retenue"), a(inv::BASERETENUE)});
        lines.push_back({QStringLiteral("Montant Retenue"), a(inv::MTRETENUE)});
        lines.push_back({QStringLiteral("TOTAL A PAYER"), invoice.netToPay()});
    }
    return lines;
}

void addBreakdown(reports::Band& band, double y, const std::vector<VatRate>& rates)
{
    // Three framed columns of 35, 20 and 35 mm, 90 mm in all; rows are 6 mm, caption row included,
    // which addClosing counts as rates + 1.
    const double x = 0, baseW = 35, rateW = 20, vatW = 35, row = 6;
    band.text({x, y, baseW, row}, QStringLiteral("Base T.V.A.")).bold().center().framed();
    band.text({x + baseW, y, rateW, row}, QStringLiteral("Taux")).bold().center().framed();
    band.text({x + baseW + rateW, y, vatW, row}, QStringLiteral("Mt T.V.A.")).bold().center().framed();
    for (const VatRate& r : rates) {
        y += row;
        band.number({x, y, baseW, row}, reports::constant(r.base), totalMoney).right().framed();
        band.number({x + baseW, y, rateW, row}, reports::constant(r.rate), rate).right().framed();
        band.number({x + baseW + rateW, y, vatW, row}, reports::constant(r.vat), totalMoney).right().framed();
    }
}

void addClosing(reports::Report& r, const InvoiceData& invoice, const std::vector<TotalLine>& totals,
                double wordsAmount, const QString& wordsCaption)
{
    const double w = r.page.contentWidth();
    // After the last line: a document of several pages states its totals once, where its lines end.
    reports::Band& b = r.summary;
    // The amounts under the lines' amount column: one column in a spreadsheet.
    const double amountX = columns(w).amount, captionX = amountX - 40, rowHeight = 6;
    double right = 4;
    for (const TotalLine& t : totals) {
        b.text({captionX, right, amountX - captionX, rowHeight}, t.caption).bold().framed();
        b.number({amountX, right, w - amountX, rowHeight}, reports::constant(t.amount), t.mask).right().framed();
        right += rowHeight;
    }
    double left = 4;
    if (!invoice.rates.empty()) {
        addBreakdown(b, left, invoice.rates);
        // Skips the caption row, one row per rate and a 4 mm gap: two rates give 4 + 6 × 3 + 4 =
        // 26 mm.
        left += rowHeight * double(invoice.rates.size() + 1) + 4;
    }
    b.text({0, left + 1, 108, 6}, wordsCaption).bold();
    b.field({0, left + 7, 108, 18}, reports::constant(frame::amountInWords(wordsAmount, invoice.words)))
        .wrapped()
        .top()
        .italic();
    b.rect({0, left, 108, 26}).noSheet();
    b.text({0, left + 29, 108, 6}, QStringLiteral("Cachet & Signature")).bold().center();
    b.rect({0, left + 28, 108, 24}).noSheet();
    // As tall as the longer column: with no rates and six totals, left + 54 = 58 beats right + 2 =
    // 4 + 36 + 2 = 42.
    b.height = std::max(left + 54, right + 2);

    reports::Band& f = r.pageFooter;
    f.height = footerHeight;
    if (!invoice.footerPicture.isEmpty())
        f.picture({0, 1, w, 22}, reports::constant(invoice.footerPicture)).noSheet();
    // A letterhead picture is not text: the seller and its tax number stay readable.
    if (!invoice.headerPicture.isEmpty()) {
        QString seller = invoice.seller.name;
        if (!invoice.seller.taxNumber.isEmpty())
            seller += QStringLiteral(" - M.F. : ") + invoice.seller.taxNumber;
        f.text({0, footerHeight - 6, w - 40, 5}, seller).size(7);
    }
    f.pageNumber({w - 40, footerHeight - 6, 40, 5}).right();
}

void addLineCaptions(reports::Band& band, double y, double width)
{
    // Same columns() as addLineFields and addGroupTotal, so captions sit over their values.
    const Columns c = columns(width);
    const struct {
        double from, to;
        const char* caption;
    } captions[] = {{c.designation, c.quantity, "Désignation"},
                    {c.quantity, c.price, "Qté"},
                    {c.price, c.vat, "P.U.HT"},
                    {c.vat, c.amount, "TVA"},
                    {c.amount, c.end, "Total HT"}};
    for (const auto& k : captions)
        band.text({k.from, y, k.to - k.from, 7}, QString::fromUtf8(k.caption)).bold().center().framed();
}

void addLineFields(reports::Band& band, double width)
{
    const Columns c = columns(width);
    band.height = lineHeight;
    // Every line prints its designation; a line of text alone prints no zeros beside it.
    const auto priced = [](const Context& x) {
        // Priced means a non-blank ARTICLE, a non-zero QUANTITE or a non-zero HTAXE; a text-only
        // line with none of these leaves the four number cells blank.
        return !x.text(l::ARTICLE).trimmed().isEmpty() || x.number(l::QUANTITE) != 0 || x.number(l::HTAXE) != 0;
    };
    band.richText({c.designation + 1, 0, c.quantity - c.designation - 1, lineHeight},
                  [](const Context& x) { return html(x.text(l::DESIGNATION)); })
        .growing();
    band.number({c.quantity, 0, c.price - c.quantity, lineHeight}, reports::col(l::QUANTITE), lineMoney)
        .right().top().when(priced);
    band.number({c.price, 0, c.vat - c.price, lineHeight}, reports::col(l::PRIX), lineMoney)
        .right().top().when(priced);
    band.number({c.vat, 0, c.amount - c.vat, lineHeight}, reports::col(l::TVA), rate)
        .right().top().when(priced);
    band.number({c.amount, 0, c.end - c.amount, lineHeight}, reports::col(l::HTAXE), lineMoney)
        .right().top().when(priced);
}

void addGroupTotal(reports::Band& band, const QString& total, double width)
{
    const Columns c = columns(width);
    band.height = 8;
    band.line({0, 1}, {width, 1}).noSheet();
    band.text({c.vat, 1.5, c.amount - c.vat, 6}, QStringLiteral("TOTAL")).bold().right();
    // The sum is read by the name the layout gives its total, not computed here.
    band.number({c.amount, 1.5, c.end - c.amount, 6}, reports::total(total), lineMoney).bold().right();
}

} // namespace sales::invoice
