#pragma once

#include "metafile.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

#include <memory>

class QPainter;
class QRectF;

namespace pictures {

// A stored picture: the bytes of its file as loaded, and what draws them. Metafiles are drawn as
// vectors, so a letterhead stays sharp at any zoom and in a PDF; bitmaps as they are. Copies share
// one decoded picture.
class Picture {
public:
    Picture() = default;
    // Null when the bytes are neither a readable bitmap nor a readable metafile.
    static Picture fromBytes(const QByteArray& bytes);
    static Picture fromImage(const QImage& image);

    bool isNull() const { return !d_; }
    Kind kind() const;
    bool isVector() const { return kind() == Kind::Wmf || kind() == Kind::Emf; }
    QByteArray bytes() const;
    // Equal for copies of one decoded picture.
    quintptr cacheKey() const { return quintptr(d_.get()); }

    // The picture's own size in millimetres: the metafile's frame, or the bitmap at its resolution
    // (96 dpi when it declares none).
    QSizeF sizeMm() const;
    // Pixels at the given resolution; a bitmap's own pixels when dpi is 0.
    QSize pixelSize(double dpi = 0) const;

    // Draws into target, keeping the picture's proportions, centred.
    void draw(QPainter& painter, const QRectF& target) const;
    // The picture as a bitmap of the given size (white behind a metafile's transparent parts only
    // when asked), for outputs that take nothing else.
    QImage toImage(const QSize& size, bool opaque = false) const;

private:
    struct Data;
    std::shared_ptr<const Data> d_;
};

} // namespace pictures
