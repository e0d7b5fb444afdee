#include "render.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QHash>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <unordered_map>

namespace reports {

QFont toQFont(const Font& f)
{
    QFont q(f.family);
    q.setPointSizeF(f.size);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    return q;
}

namespace {

int textFlags(const ItemStyle& style)
{
    int flags = int(style.align);
    if (style.wrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

// Every picture of every output is drawn here: fitted into its box, keeping its proportions.
void drawPicture(QPainter& p, const QRectF& box, const pictures::Picture& picture, Qt::Alignment align)
{
    const QSizeF fitted = picture.sizeMm().scaled(box.size(), Qt::KeepAspectRatio);
    QRectF target(box.topLeft(), fitted);
    if (align & Qt::AlignHCenter)
        target.moveLeft(box.left() + (box.width() - fitted.width()) / 2);
    else if (align & Qt::AlignRight)
        target.moveRight(box.right());
    picture.draw(p, target); // a metafile stays vector on a printer or in a PDF
}

// One line of text as the painter would lay it out, kept with its size.
struct Shaped {
    QList<QGlyphRun> runs;
    QSizeF size;
};

// Only one line of left-to-right text is drawn from its glyphs; anything else goes through drawText.
bool drawnFromGlyphs(const QString& text, const ItemStyle& style)
{
    if (style.wrap)
        return false;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() >= 0x0590 || c == QChar::LineSeparator)
            return false;
    return true;
}

} // namespace

// A number through its mask, or a date: what it prints as follows from the value alone.
struct ValueKey {
    double number;
    const QString* mask; // null for a date
    bool operator==(const ValueKey& o) const { return number == o.number && mask == o.mask; }
};

struct ValueKeyHash {
    size_t operator()(const ValueKey& k) const { return std::hash<double>()(k.number) ^ std::hash<const void*>()(k.mask); }
};

struct ShapedTexts::Cache {
    static constexpr size_t limit = 20000; // distinct texts of one font kept; then it starts again

    struct Table {
        std::unordered_map<QString, Shaped> texts;
        // Amounts and dates, found without formatting them again: the text and its glyphs.
        std::unordered_map<ValueKey, std::pair<QString, Shaped>, ValueKeyHash> values;
    };

    // A report changes fonts between its columns: one table per font and device.
    Table& tableFor(const QFont& f, QPaintDevice* on)
    {
        if (!current || on != device || !(f == font)) {
            current = &tables[f.key() + u'@' + QString::number(quintptr(on))];
            device = on;
            font = f;
        }
        return *current;
    }

    const Shaped& shape(const QString& text, const QFont& f, QPaintDevice* on)
    {
        Table& t = tableFor(f, on);
        auto it = t.texts.find(text);
        if (it != t.texts.end())
            return it->second;
        if (t.texts.size() >= limit)
            t.texts.clear();
        return t.texts.emplace(text, shapeLine(text, f, on)).first->second;
    }

    // The text of a number or date item and its glyphs; the text is formatted on the first meeting.
    const std::pair<QString, Shaped>& shapeValue(const PageModel& model, const PageItem& item, const QFont& f,
                                                 QPaintDevice* on)
    {
        Table& t = tableFor(f, on);
        const ValueKey key{item.number, item.isDate ? nullptr : &model.style(item).mask};
        auto it = t.values.find(key);
        if (it != t.values.end())
            return it->second;
        if (t.values.size() >= limit)
            t.values.clear();
        QString text = model.text(item);
        Shaped shaped = shapeLine(text, f, on);
        return t.values.emplace(key, std::make_pair(std::move(text), std::move(shaped))).first->second;
    }

    static Shaped shapeLine(const QString& text, const QFont& f, QPaintDevice* on)
    {
        QTextLayout layout(text, f, on);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1e9);
        layout.endLayout();
        return Shaped{layout.glyphRuns(), QSizeF(line.naturalTextWidth(), line.ascent() + line.descent())};
    }

    std::unordered_map<QString, Table> tables;
    Table* current = nullptr;
    const QPaintDevice* device = nullptr;
    QFont font;
};

ShapedTexts::ShapedTexts() : cache(std::make_unique<Cache>()) {}
ShapedTexts::~ShapedTexts() = default;

namespace {

// As drawText places one line in its box: aligned in it, clipped to it when it does not fit.
void drawShaped(QPainter& p, const QRectF& box, Qt::Alignment align, const Shaped& shaped)
{
    double x = box.left();
    double y = box.top();
    if (align & Qt::AlignRight)
        x += box.width() - shaped.size.width();
    else if (align & Qt::AlignHCenter)
        x += (box.width() - shaped.size.width()) / 2;
    if (align & Qt::AlignBottom)
        y += box.height() - shaped.size.height();
    else if (align & Qt::AlignVCenter)
        y += (box.height() - shaped.size.height()) / 2;
    const bool clip = !box.contains(QRectF(QPointF(x, y), shaped.size));
    if (clip) {
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
    }
    for (const QGlyphRun& run : shaped.runs)
        p.drawGlyphRun(QPointF(x, y), run);
    if (clip)
        p.restore();
}

} // namespace

void renderPage(QPainter& p, const PageModel& model, int pageIndex, ShapedTexts* shapes)
{
    ShapedTexts pageOnly;
    ShapedTexts::Cache& shaped = *(shapes ? shapes : &pageOnly)->cache;
    const Page& page = model.pages[pageIndex];
    const double s = p.device()->logicalDpiX() / 25.4; // pixels per millimetre
    const double sy = p.device()->logicalDpiY() / 25.4;
    auto px = [&](const QRectF& r) { return QRectF(r.x() * s, r.y() * sy, r.width() * s, r.height() * sy); };
    // Fonts and pens change rarely from one item to the next: set them only when they do.
    const ItemStyle* fontOf = nullptr;
    double penWidth = -1;
    bool textPen = false;
    auto usePen = [&](double mm) {
        const double w = std::max(1.0, mm * s);
        if (textPen || w != penWidth) {
            QPen pen(Qt::black);
            pen.setWidthF(w);
            p.setPen(pen);
            penWidth = w;
            textPen = false;
        }
    };
    p.setBrush(Qt::NoBrush);
    for (const PageBand& band : page.bands) {
        for (const PageItem& item : band.items) {
            const ItemStyle& style = model.style(item);
            const QRectF box = px(model.box(band, item));
            switch (style.kind) {
            case ElementKind::Line:
                usePen(style.pen);
                p.drawLine(box.topLeft(), box.bottomRight());
                break;
            case ElementKind::Rect:
                usePen(style.pen);
                p.drawRect(box);
                break;
            case ElementKind::Picture:
                drawPicture(p, box, model.picture(item), style.align);
                break;
            case ElementKind::RichText: {
                QTextDocument doc;
                doc.documentLayout()->setPaintDevice(p.device());
                doc.setDefaultFont(toQFont(style.font));
                doc.setDocumentMargin(0);
                doc.setHtml(item.text);
                doc.setTextWidth(box.width());
                p.save();
                p.translate(box.topLeft());
                doc.drawContents(&p, QRectF(0, 0, box.width(), box.height()));
                p.restore();
                fontOf = nullptr;
                penWidth = -1;
                if (style.frame) {
                    usePen(style.pen);
                    p.drawRect(box);
                }
                break;
            }
            case ElementKind::Text: {
                if (style.frame) {
                    usePen(style.pen);
                    p.drawRect(box);
                }
                // Amounts and dates recur: their glyphs are found by value, before any formatting.
                const bool byValue = (item.isNumber || item.isDate) && !style.wrap;
                const QString text = byValue ? QString() : model.text(item);
                if (!byValue && text.isEmpty())
                    break;
                if (!fontOf || !(fontOf->font == style.font)) {
                    p.setFont(toQFont(style.font));
                    fontOf = &style;
                }
                if (!textPen) {
                    p.setPen(Qt::black);
                    textPen = true;
                }
                // A hair inside a frame, so that the text does not touch it.
                const QRectF inner = style.frame ? box.adjusted(0.8 * s, 0, -0.8 * s, 0) : box;
                if (byValue) {
                    const auto& [valueText, glyphs] = shaped.shapeValue(model, item, p.font(), p.device());
                    if (valueText.isEmpty())
                        break;
                    if (drawnFromGlyphs(valueText, style))
                        drawShaped(p, inner, style.align, glyphs);
                    else
                        p.drawText(inner, textFlags(style), valueText);
                    break;
                }
                if (drawnFromGlyphs(text, style))
                    drawShaped(p, inner, style.align, shaped.shape(text, p.font(), p.device()));
                else
                    p.drawText(inner, textFlags(style), text);
                break;
            }
            }
        }
    }
}

QImage renderPageImage(const PageModel& model, int page, double dpi)
{
    const QSizeF mm = model.setup.size();
    QImage image(int(std::lround(mm.width() / 25.4 * dpi)), int(std::lround(mm.height() / 25.4 * dpi)),
                 QImage::Format_RGB32);
    const int dpm = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    if (page >= 0 && page < model.pageCount()) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        renderPage(p, model, page);
    }
    return image;
}

void applyPageLayout(QPagedPaintDevice& device, const PageModel& model)
{
    const QPageSize size(model.setup.paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    device.setPageLayout(QPageLayout(size, model.setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

} // namespace reports
