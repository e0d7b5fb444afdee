#include "layout.h"

#include "format/mask.h"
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

QString displayText(const QVariant& v, const QString& mask, bool blankWhenZero, bool* isNumber,
                    double* number)
{
    *isNumber = false;
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const double d = v.toDouble();
        if (blankWhenZero && d == 0)
            return QString();
        *isNumber = true;
        *number = d;
        if (!mask.isEmpty())
            return format::formatMask(d, mask);
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    }
    default:
        return v.toString();
    }
}

} // namespace

double measureText(const QString& text, const Font& font, double width, bool html)
{
    QImage& device = measureDevice();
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
    const QRectF r = fm.boundingRect(QRectF(0, 0, width * pxPerMm, 1e7),
                                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return r.height() / pxPerMm;
}

class Layout {
public:
    Layout(const Report& report, const RowSource& rows) : r_(report), rows_(rows)
    {
        model_.title = report.title;
        model_.setup = report.page;
        ctx_.source_ = &rows;
        ctx_.params_ = &report.params;
        ctx_.totals_ = &totals_;
        for (const Total& t : report.totals)
            totals_.push_back({t.name, 0.0});
        const QSizeF size = report.page.size();
        top_ = report.page.margins.top();
        footerTop_ = size.height() - report.page.margins.bottom() - report.pageFooter.height;
    }

    PageModel run()
    {
        const int n = rows_.rowCount();
        if (n == 0 && !r_.printWhenEmpty)
            return std::move(model_);
        const int levels = int(r_.groups.size());
        std::vector<QVariant> keys(levels), previous(levels);
        ctx_.row_ = n > 0 ? 0 : -1;
        newPage();
        for (int row = 0; row < n; ++row) {
            ctx_.row_ = row;
            for (int g = 0; g < levels; ++g)
                keys[g] = r_.groups[g].key ? r_.groups[g].key(ctx_) : QVariant();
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
                ctx_.row_ = row - 1;
                for (int g = levels - 1; g >= changed; --g)
                    place(r_.groups[g].footer, BandKind::GroupFooter, g);
                ctx_.row_ = row;
            }
            for (int g = changed; g < levels; ++g) {
                resetTotals(r_.groups[g].name);
                if (r_.groups[g].newPage && pageHasBody_)
                    breakPage();
                place(r_.groups[g].header, BandKind::GroupHeader, g, r_.detail.height);
            }
            previous = keys;
            accumulate();
            place(r_.detail, BandKind::Detail, -1);
        }
        if (n > 0) {
            ctx_.row_ = n - 1;
            for (int g = levels - 1; g >= 0; --g)
                place(r_.groups[g].footer, BandKind::GroupFooter, g);
        }
        place(r_.summary, BandKind::Summary, -1);
        closePage(true);
        return std::move(model_);
    }

private:
    void resetTotals(const QString& group)
    {
        for (size_t i = 0; i < r_.totals.size(); ++i)
            if (!r_.totals[i].resetGroup.isEmpty() && r_.totals[i].resetGroup == group)
                totals_[i].second = 0;
    }

    void accumulate()
    {
        for (size_t i = 0; i < r_.totals.size(); ++i)
            if (r_.totals[i].value)
                totals_[i].second += r_.totals[i].value(ctx_).toDouble();
    }

    void newPage()
    {
        model_.pages.emplace_back();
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
        if (pageHasBody_ && y_ + h + keepWith > footerTop_ + 1e-6)
            breakPage();
        put(band, kind, group, h);
        pageHasBody_ = true;
    }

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
        if (kind != BandKind::Detail && kind != BandKind::GroupHeader && kind != BandKind::GroupFooter
            && kind != BandKind::Summary && band.printWhen && !band.printWhen(ctx_))
            return;
        const double h = height >= 0 ? height : bandHeight(band);
        PageBand out;
        out.kind = kind;
        out.group = group;
        out.top = y_;
        out.height = h;
        out.items.reserve(band.elements.size());
        const double left = r_.page.margins.left();
        for (const Element& e : band.elements) {
            if (e.printWhen && !e.printWhen(ctx_))
                continue;
            PageItem item;
            item.kind = e.kind;
            item.box = e.box.translated(left, y_);
            if (e.grow)
                item.box.setHeight(h - e.box.top());
            item.font = e.font;
            item.align = e.align;
            item.wrap = e.wrap;
            item.frame = e.frame;
            item.inSheet = e.inSheet;
            item.pen = e.pen;
            item.mask = e.mask;
            if (!fill(item, e))
                continue;
            out.items.push_back(std::move(item));
        }
        model_.pages.back().bands.push_back(std::move(out));
        y_ += h;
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
            return !item.picture.isNull();
        case ElementKind::RichText:
            item.text = v.toString();
            return !item.text.isEmpty();
        case ElementKind::Text:
            item.text = displayText(v, e.mask, e.blankWhenZero, &item.isNumber, &item.number);
            return !item.text.isEmpty() || e.frame;
        }
        return false;
    }

    // Pictures come as the bytes of a blob; the letterhead repeats on every page, so it is
    // decoded once and shared.
    pictures::Picture picture(const QVariant& v)
    {
        if (v.typeId() == QMetaType::QImage)
            return pictures::Picture::fromImage(v.value<QImage>());
        const QByteArray bytes = v.toByteArray();
        if (bytes.isEmpty())
            return {};
        const size_t key = qHash(bytes);
        auto it = pictures_.constFind(key);
        if (it == pictures_.constEnd())
            it = pictures_.insert(key, pictures::Picture::fromBytes(bytes));
        return *it;
    }

    const Report& r_;
    const RowSource& rows_;
    PageModel model_;
    Context ctx_;
    std::vector<std::pair<QString, double>> totals_;
    QHash<size_t, pictures::Picture> pictures_;
    double top_ = 0;
    double footerTop_ = 0;
    double y_ = 0;
    bool pageHasBody_ = false;
};

PageModel layoutReport(const Report& report, const RowSource& rows)
{
    return Layout(report, rows).run();
}

} // namespace reports
