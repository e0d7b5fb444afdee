/*
 * Keeps one decoded picture behind a shared pointer, so copies are cheap. fromBytes or fromImage
 * fill a Data once, and the accessors, draw and toImage only read it. A bitmap is kept as a QImage
 * and a metafile as an SVG renderer; both keep a size in millimetres that drives pixelSize and the
 * fitting in draw and toImage. A default or refused Picture has no Data, and each accessor then
 * returns an empty value.
 */
#include "picture.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace pictures {

struct Picture::Data {
    Kind kind = Kind::Unknown;
    QByteArray bytes;
    QImage image;                          // bitmaps
    std::shared_ptr<QSvgRenderer> vector;  // metafiles
    QSizeF sizeMm;
};

namespace {

constexpr double mmPerInch = 25.4;

QSizeF bitmapSizeMm(const QImage& image)
{
    // Without a declared resolution, 96 dpi is assumed, about 3779.5 dots per metre; an
    // 800-pixel-wide image then measures 800 / 3779.5 × 1000 ≈ 211.7 mm.
    const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 96 / 0.0254;
    return {image.width() / dpmX * 1000.0, image.height() / dpmY * 1000.0};
}

} // namespace

Picture Picture::fromBytes(const QByteArray& bytes)
{
    auto d = std::make_shared<Data>();
    d->kind = sniff(bytes);
    d->bytes = bytes;
    if (d->kind == Kind::Unknown)
        return {};
    if (d->kind == Kind::Bitmap) {
        d->image = QImage::fromData(bytes);
        if (d->image.isNull())
            return {};
        d->sizeMm = bitmapSizeMm(d->image);
    } else {
        const QByteArray svg = metafileToSvg(bytes, d->kind);
        if (svg.isEmpty())
            return {};
        d->vector = std::make_shared<QSvgRenderer>(svg);
        // An SVG the renderer cannot read, or one with an empty view box, is refused rather than
        // kept as a picture that draws nothing.
        if (!d->vector->isValid() || d->vector->viewBoxF().isEmpty())
            return {};
        d->sizeMm = declaredSizeMm(bytes, d->kind);
        if (d->sizeMm.isEmpty()) // a bare WMF: its drawing's extent, taken as points
            d->sizeMm = d->vector->viewBoxF().size() * (mmPerInch / 72.0);
    }
    Picture p;
    p.d_ = std::move(d);
    return p;
}

Picture Picture::fromImage(const QImage& image)
{
    if (image.isNull())
        return {};
    auto d = std::make_shared<Data>();
    d->kind = Kind::Bitmap;
    d->image = image;
    // The image is encoded as PNG, so bytes() returns a storable file even for a picture built in
    // memory.
    QBuffer buffer(&d->bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    d->sizeMm = bitmapSizeMm(image);
    Picture p;
    p.d_ = std::move(d);
    return p;
}

Kind Picture::kind() const { return d_ ? d_->kind : Kind::Unknown; }

QByteArray Picture::bytes() const { return d_ ? d_->bytes : QByteArray(); }

QSizeF Picture::sizeMm() const { return d_ ? d_->sizeMm : QSizeF(); }

QSize Picture::pixelSize(double dpi) const
{
    if (!d_)
        return {};
    if (dpi <= 0 && d_->kind == Kind::Bitmap)
        return d_->image.size();
    // Example: 210 mm at the default 96 dpi is 210 × 96 / 25.4 ≈ 793.7, rounded to 794; neither
    // side goes below 1 pixel.
    const double perMm = (dpi > 0 ? dpi : 96) / mmPerInch;
    return {std::max(1, int(std::lround(d_->sizeMm.width() * perMm))),
            std::max(1, int(std::lround(d_->sizeMm.height() * perMm)))};
}

void Picture::draw(QPainter& painter, const QRectF& target) const
{
    if (!d_ || target.isEmpty())
        return;
    // The millimetre size only sets the proportions: a 210 × 297 picture in a 400 × 400 target
    // becomes about 283 × 400, centred.
    const QSizeF fitted = d_->sizeMm.scaled(target.size(), Qt::KeepAspectRatio);
    const QRectF box(target.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    if (d_->vector) {
        d_->vector->render(&painter, box);
    } else {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(box, d_->image);
        painter.restore();
    }
}

QImage Picture::toImage(const QSize& size, bool opaque) const
{
    if (!d_ || size.isEmpty())
        return {};
    // A bitmap is scaled smoothly in its own format, so opaque has no effect on it.
    if (!d_->vector)
        return d_->image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QSize fitted = d_->sizeMm.scaled(QSizeF(size), Qt::KeepAspectRatio).toSize().expandedTo(QSize(1, 1));
    QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    d_->vector->render(&painter, QRectF(QPointF(0, 0), QSizeF(fitted)));
    return image;
}

} // namespace pictures
