#pragma once

#include "page_model.h"

#include <QFont>
#include <QImage>

class QPainter;
class QPagedPaintDevice;

namespace reports {

QFont toQFont(const Font& font);

// Paints one page on a painter whose device origin is the paper's top-left corner; the
// device's resolution turns millimetres and points into its pixels.
void renderPage(QPainter& painter, const PageModel& model, int page);

// The page as a picture at the given resolution, white paper.
QImage renderPageImage(const PageModel& model, int page, double dpi);

// Sets the device's paper to the model's, without margins: the model places everything itself.
void applyPageLayout(QPagedPaintDevice& device, const PageModel& model);

} // namespace reports
