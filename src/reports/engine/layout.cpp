/*
 * Turns a report's bands and a row source into a page model. Layout walks the rows once. Changes
 * in the group keys emit group footers and headers; totals are accumulated; each row places a
 * detail band. place moves to a new page when a body band would reach into the page footer, and
 * put records a band at the running y and advances it. Items point into the model's style and
 * picture lists, which are filled once per element and once per distinct picture. Text is measured
 * on a fixed 600 dpi image, so heights come out in millimetres whatever the screen.
 */
#include "layout.h"

#include "format/mask.h"
#include "money/millimes.h"
#include "row_source.h"

#include <QDate>
#include <QDateTime>
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QTextDocument>
#include <cmath>

namespace reports {

QFont toQFont(const Font& f); // render.cpp

namespace {

constexpr double measureDpi = 600;

// A 1×1 image whose dots per metre come from measureDpi (600 / 0.0254 ≈ 23622), so font metrics
// are taken at that resolution. It is built on the first call and reused after that.
QImage& measureDevice()
{
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int dpm = int(std::lround(measureDpi / 0.0254));
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return image;
}

// Fills the item's value: text, or a number or day that the outputs write as they need.
// False when there is nothing to print.
bool setValue(PageItem& item, const QVariant& v, bool blankWhenZero)
{
    // Invalid and null values both count as nothing to print.
    if (!v.isValid() || v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const double d = v.toDouble();
        // Only an exact zero is blanked. Numbers are stored unformatted and item.text is left
        // untouched.
        if (blankWhenZero && d == 0)
            return false;
        item.isNumber = true;
        item.number = d;
        return true;
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        // Dates are stored at midnight; a time of day is printed but stays text in the sheet.
        const QDateTime dt = v.toDateTime();
        // A nonzero time of day makes the value text. Otherwise the day is stored as its Julian
        // day number, flagged isDate.
        if (dt.time() != QTime(0, 0)) {
            item.text = dt.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
            return true;
        }
        const QDate day = v.typeId() == QMetaType::QDate ? v.toDate() : dt.date();
        if (!day.isValid())
            return false;
        item.isDate = true;
        item.number = double(day.toJulianDay());
        return true;
    }
    default:
        item.text = v.toString(); // shares the row's text
        // Any other type prints as its string, and an empty string counts as nothing to print.
        return !item.text.isEmpty();
    }
}

} // namespace

double measureText(const QString& text, const Font& font, double width, bool html)
{
    QImage& device = measureDevice();
    // About 23.62 pixels per millimetre. Widths go in as pixels and heights come back in
    // millimetres: a 40 mm width is about 945 px.
    const double pxPerMm = measureDpi / 25.4;
    if (html) {
        QTextDocument doc;
        doc.documentLayout()->setPaintDevice(&device);
        doc.setDefaultFont(toQFont(font));
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        doc.setTextWidth(width * pxPerMm);
        return doc.size().height() / pxPerMm;
    }
    const QFontMetricsF fm(toQFont(font), &device);
    // The 1e7 height only keeps the rectangle from limiting the wrap; only the wrapped height is
    // used.
    const QRectF r = fm.boundingRect(QRectF(0, 0, width * pxPerMm, 1e7),
                                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return r.height() / pxPerMm;
}

double measureWidth(const QString& text, const Font& font)
{
    QImage& device = measureDevice();
    const QFontMetricsF fm(toQFont(font), &device);
    return fm.horizontalAdvance(text) / (measureDpi / 25.4);
}

class Layout {
public:
    // totals_ holds a name and a running value for each report total, in declaration order. sums_
    // is parallel to it. footerTop_ is where the page footer begins: page height minus bottom
    // margin minus footer height. Body bands must end above it.
    Layout(const Report& report, const RowSource& rows) : r_(report), rows_(rows)
    {
        model_.title = report.title;
        model_.setup = report.page;
        ctx_.source_ = &rows;
        ctx_.params_ = &report.params;
        ctx_.totals_ = &totals_;
        for (const Total& t : report.totals)
            totals_.push_back({t.name, 0.0});
        sums_.resize(report.totals.size());
        const QSizeF size = report.page.size();
        top_ = report.page.margins.top();
        footerTop_ = size.height() - report.page.margins.bottom() - report.pageFooter.height;
    }

    PageModel run()
    {
        const int n = rows_.rowCount();
        // With no rows and printWhenEmpty off, the model has no pages at all.
        if (n == 0 && !r_.printWhenEmpty)
            return std::move(model_);
        const int levels = int(r_.groups.size());
        std::vector<QVariant> keys(levels), previous(levels);
        // With no rows, row_ is -1 while the first page's title and headings are put.
        ctx_.row_ = n > 0 ? 0 : -1;
        newPage();
        for (int row = 0; row < n; ++row) {
            ctx_.row_ = row;
            for (int g = 0; g < levels; ++g)
                keys[g] = r_.groups[g].key ? r_.groups[g].key(ctx_) : QVariant();
            // changed is the outermost level whose key differs from the previous row, or levels
            // when none does. For example, with two levels and keys going from (A,1) to (A,2),
            // changed is 1, so only the inner footer and header repeat.
            int changed = levels;
            if (row == 0) {
                changed = 0;
            } else {
                for (int g = 0; g < levels; ++g)
                    if (keys[g] != previous[g]) {
                        changed = g;
                        break;
                    }
            }
            if (row > 0 && changed < levels) {
                // Footers are placed with the previous row current, innermost first, so they show
                // the values of the group being closed.
                ctx_.row_ = row - 1;
                for (int g = levels - 1; g >= changed; --g)
                    place(r_.groups[g].footer, BandKind::GroupFooter, g);
                ctx_.row_ = row;
            }
            for (int g = changed; g < levels; ++g) {
                // Totals that reset on this group are zeroed before accumulate adds this row, so a
                // new group's sums start with its own first row.
                resetTotals(r_.groups[g].name);
                // A group asking for a new page breaks only if the page already holds a body band,
                // so no empty page is left behind.
                if (r_.groups[g].newPage && pageHasBody_)
                    breakPage();
                // The detail height is passed as keepWith, so a header is not left at the foot of
                // a page without its first line.
                place(r_.groups[g].header, BandKind::GroupHeader, g, r_.detail.height);
            }
            previous = keys;
            // Accumulating before placing the detail lets the detail line see totals that include
            // its own row.
            accumulate();
            place(r_.detail, BandKind::Detail, -1);
        }
        if (n > 0) {
            ctx_.row_ = n - 1;
            for (int g = levels - 1; g >= 0; --g)
                place(r_.groups[g].footer, BandKind::GroupFooter, g);
        }
        place(r_.summary, BandKind::Summary, -1);
        // The final page footer is put with lastPage_ set.
        closePage(true);
        return std::move(model_);
    }

private:
    void resetTotals(const QString& group)
    {
        for (size_t i = 0; i < r_.totals.size(); ++i)
            if (!r_.totals[i].resetGroup.isEmpty() && r_.totals[i].resetGroup == group) {
                sums_[i] = money::Millimes();
                totals_[i].second = 0;
            }
    }

    void accumulate()
    {
        for (size_t i = 0; i < r_.totals.size(); ++i)
            if (r_.totals[i].value) {
                // Each value is converted to whole millimes before adding. totals_ keeps the
                // double mirror that expressions read.
                sums_[i] += money::Millimes::fromAmount(r_.totals[i].value(ctx_).toDouble());
                totals_[i].second = sums_[i].toDouble();
            }
    }

    void newPage()
    {
        model_.pages.emplace_back();
        // page_ is the 1-based number of the page being filled.
        ctx_.page_ = int(model_.pages.size());
        y_ = top_;
        pageHasBody_ = false;
        if (model_.pages.size() == 1)
            put(r_.titleBand, BandKind::Title, -1);
        put(r_.pageHeader, BandKind::PageHeader, -1);
        put(r_.columnHeader, BandKind::ColumnHeader, -1);
    }

    void closePage(bool last)
    {
        ctx_.lastPage_ = last;
        const double saved = y_;
        // The footer is put at footerTop_, and y_ is then restored, so the body position is
        // unaffected.
        y_ = footerTop_;
        put(r_.pageFooter, BandKind::PageFooter, -1);
        y_ = saved;
        ctx_.lastPage_ = false;
    }

    void breakPage()
    {
        closePage(false);
        newPage();
    }

    // A body band: moves to a new page first when it does not fit. keepWith is the height of
    // what must follow it on the same page (a group header keeps its first line).
    void place(const Band& band, BandKind kind, int group, double keepWith = 0)
    {
        if (band.isEmpty() || (band.printWhen && !band.printWhen(ctx_)))
            return;
        const double h = bandHeight(band);
        // The 1e-6 tolerance lets a band end exactly on footerTop_. A band on a page without body
        // bands is put even when it is taller than the space left.
        if (pageHasBody_ && y_ + h + keepWith > footerTop_ + 1e-6)
            breakPage();
        put(band, kind, group, h);
        pageHasBody_ = true;
    }

    // Starts from the declared height and raises it to the box top plus the measured text height
    // of each visible growing element. For example, a declared height of 6 with an element at top
    // 1 needing 9.4 gives 10.4.
    double bandHeight(const Band& band)
    {
        double h = band.height;
        for (const Element& e : band.elements) {
            if (!e.grow || (e.printWhen && !e.printWhen(ctx_)))
                continue;
            const QString text = e.value ? e.value(ctx_).toString() : QString();
            if (text.isEmpty())
                continue;
            const double need = measureText(text, e.font, e.box.width(), e.kind == ElementKind::RichText);
            h = std::max(h, e.box.top() + need);
        }
        return h;
    }

    void put(const Band& band, BandKind kind, int group, double height = -1)
    {
        if (band.isEmpty())
            return;
        // place has already tested printWhen for body kinds, so here it is tested only for the
        // title, headers and page footer.
        if (kind != BandKind::Detail && kind != BandKind::GroupHeader && kind != BandKind::GroupFooter
            && kind != BandKind::Summary && band.printWhen && !band.printWhen(ctx_))
            return;
        // A negative height means the band has not been measured yet.
        const double h = height >= 0 ? height : bandHeight(band);
        PageBand out;
        out.kind = kind;
        out.group = group;
        out.top = y_;
        out.height = h;
        out.items.reserve(band.elements.size());
        for (const Element& e : band.elements) {
            if (e.printWhen && !e.printWhen(ctx_))
                continue;
            PageItem item;
            // The style is registered before fill runs, so an element whose item is dropped still
            // has its style in the model.
            item.style = styleOf(e);
            if (!fill(item, e))
                continue;
            out.items.push_back(std::move(item));
        }
        out.items.shrink_to_fit();
        model_.pages.back().bands.push_back(std::move(out));
        y_ += h;
    }

    quint32 styleOf(const Element& e)
    {
        const auto it = styles_.constFind(&e);
        if (it != styles_.constEnd())
            return *it;
        ItemStyle s;
        s.kind = e.kind;
        // Boxes are shifted right by the left margin; their vertical position stays relative to
        // the band.
        s.box = e.box.translated(r_.page.margins.left(), 0);
        s.grows = e.grow;
        s.mask = e.mask;
        s.font = e.font;
        s.align = e.align;
        s.wrap = e.wrap;
        s.frame = e.frame;
        s.inSheet = e.inSheet;
        s.pageNumber = e.pageNumber;
        // Records only that the element has a printWhen condition, not its result.
        s.conditional = bool(e.printWhen);
        s.pen = e.pen;
        model_.styles.push_back(std::move(s));
        const quint32 index = quint32(model_.styles.size() - 1);
        styles_.insert(&e, index);
        return index;
    }

    bool fill(PageItem& item, const Element& e)
    {
        const QVariant v = e.value ? e.value(ctx_) : QVariant();
        switch (e.kind) {
        case ElementKind::Line:
        case ElementKind::Rect:
            return true;
        case ElementKind::Picture:
            item.picture = picture(v);
            return item.picture >= 0;
        case ElementKind::RichText:
            item.text = v.toString();
            return !item.text.isEmpty();
        case ElementKind::Text:
            // Framed text is kept even without a value, so its frame is still drawn.
            return setValue(item, v, e.blankWhenZero) || e.frame;
        }
        return false;
    }

    // Pictures come as the bytes of a blob; the letterhead repeats on every page, so it is
    // decoded once and shared.
    qint32 picture(const QVariant& v)
    {
        // QImage values are keyed by their cache key and byte blobs by a hash of their contents.
        // Identical bytes on every page therefore map to one picture index.
        size_t key = 0;
        QImage image;
        if (v.typeId() == QMetaType::QImage) {
            image = v.value<QImage>();
            key = size_t(image.cacheKey());
        } else {
            const QByteArray bytes = v.toByteArray();
            if (bytes.isEmpty())
                return -1;
            key = qHash(bytes);
        }
        auto it = pictures_.constFind(key);
        if (it == pictures_.constEnd()) {
            const pictures::Picture picture =
                image.isNull() ? pictures::Picture::fromBytes(v.toByteArray()) : pictures::Picture::fromImage(image);
            // A picture that fails to decode yields -1, which drops the item, and nothing is
            // cached for its key.
            if (picture.isNull())
                return -1;
            model_.pictures.push_back(picture);
            it = pictures_.insert(key, qint32(model_.pictures.size() - 1));
        }
        return *it;
    }

    const Report& r_;
    const RowSource& rows_;
    PageModel model_;
    Context ctx_;
    std::vector<std::pair<QString, double>> totals_;
    std::vector<money::Millimes> sums_; // exact: a hundred thousand lines never drift a millime
    QHash<size_t, qint32> pictures_;          // into the model's pictures
    QHash<const Element*, quint32> styles_;  // into the model's styles
    double top_ = 0;
    double footerTop_ = 0;
    double y_ = 0;
    bool pageHasBody_ = false;
};

PageModel layoutReport(const Report& report, const RowSource& rows)
{
    // A Layout is used for a single run; run moves its model out.
    return Layout(report, rows).run();
}

} // namespace reports
