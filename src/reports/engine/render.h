#pragma once

#include "page_model.h"

#include <QFont>
#include <QImage>
#include <memory>

class QPainter;
class QPagedPaintDevice;

namespace reports {

QFont toQFont(const Font& font);

// Texts shaped once for a paint device and drawn again from their glyphs: the same labels, dates
// and amounts recur line after line and page after page of a long report.
class ShapedTexts {
public:
    ShapedTexts();
    ~ShapedTexts();
    ShapedTexts(const ShapedTexts&) = delete;
    ShapedTexts& operator=(const ShapedTexts&) = delete;
    struct Cache;
    std::unique_ptr<Cache> cache;
};

// Paints one page on a painter whose device origin is the paper's top-left corner; the
// device's resolution turns millimetres and points into its pixels. Pages painted on the same
// device may share their shaped texts.
void renderPage(QPainter& painter, const PageModel& model, int page, ShapedTexts* shapes = nullptr);

// The page as a picture at the given resolution, white paper.
QImage renderPageImage(const PageModel& model, int page, double dpi);

// Sets the device's paper to the model's, without margins: the model places everything itself.
void applyPageLayout(QPagedPaintDevice& device, const PageModel& model);

} // namespace reports
