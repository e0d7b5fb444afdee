#pragma once

#include "page_model.h"

namespace reports {

class RowSource;

// Lays the report's bands over the rows into pages. Bands are never split: one that does not
// fit below the last band goes to the next page, after the page footer of the current one.
PageModel layoutReport(const Report& report, const RowSource& rows);

// Height in millimetres that text needs in the given width (wrapped, or as HTML).
double measureText(const QString& text, const Font& font, double width, bool html);
// Width in millimetres of the text on one line.
double measureWidth(const QString& text, const Font& font);

} // namespace reports
