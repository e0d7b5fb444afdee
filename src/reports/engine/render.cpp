#include "render.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <cmath>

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

} // namespace

void renderPage(QPainter& p, const PageModel& model, int pageIndex)
{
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
                const QString text = model.text(item);
                if (text.isEmpty())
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
