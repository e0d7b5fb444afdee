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

int textFlags(const PageItem& item)
{
    int flags = int(item.align);
    if (item.wrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

} // namespace

void renderPage(QPainter& p, const Page& page)
{
    const double s = p.device()->logicalDpiX() / 25.4; // pixels per millimetre
    const double sy = p.device()->logicalDpiY() / 25.4;
    auto px = [&](const QRectF& r) { return QRectF(r.x() * s, r.y() * sy, r.width() * s, r.height() * sy); };
    QFont currentFont;
    bool hasFont = false;
    Font last;
    p.setBrush(Qt::NoBrush);
    for (const PageBand& band : page.bands) {
        for (const PageItem& item : band.items) {
            const QRectF box = px(item.box);
            QPen pen(Qt::black);
            pen.setWidthF(std::max(1.0, item.pen * s));
            switch (item.kind) {
            case ElementKind::Line:
                p.setPen(pen);
                p.drawLine(box.topLeft(), box.bottomRight());
                break;
            case ElementKind::Rect:
                p.setPen(pen);
                p.drawRect(box);
                break;
            case ElementKind::Picture: {
                const QSizeF fitted = item.picture.sizeMm().scaled(box.size(), Qt::KeepAspectRatio);
                QRectF target(box.topLeft(), fitted);
                if (item.align & Qt::AlignHCenter)
                    target.moveLeft(box.left() + (box.width() - fitted.width()) / 2);
                else if (item.align & Qt::AlignRight)
                    target.moveRight(box.right());
                item.picture.draw(p, target); // a metafile stays vector on a printer or in a PDF
                break;
            }
            case ElementKind::RichText: {
                QTextDocument doc;
                doc.documentLayout()->setPaintDevice(p.device());
                doc.setDefaultFont(toQFont(item.font));
                doc.setDocumentMargin(0);
                doc.setHtml(item.text);
                doc.setTextWidth(box.width());
                p.save();
                p.translate(box.topLeft());
                doc.drawContents(&p, QRectF(0, 0, box.width(), box.height()));
                p.restore();
                if (item.frame) {
                    p.setPen(pen);
                    p.drawRect(box);
                }
                break;
            }
            case ElementKind::Text:
                if (!hasFont || !(last == item.font)) {
                    currentFont = toQFont(item.font);
                    last = item.font;
                    hasFont = true;
                    p.setFont(currentFont);
                }
                if (item.frame) {
                    p.setPen(pen);
                    p.drawRect(box);
                }
                if (!item.text.isEmpty()) {
                    p.setPen(Qt::black);
                    // A hair inside a frame, so that the text does not touch it.
                    const QRectF inner = item.frame ? box.adjusted(0.8 * s, 0, -0.8 * s, 0) : box;
                    p.drawText(inner, textFlags(item), item.text);
                }
                break;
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
        renderPage(p, model.pages[page]);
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
