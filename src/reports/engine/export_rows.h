#pragma once

#include "picture.h"

#include "page_model.h"

#include <vector>

namespace reports {

// An item as the flat outputs see it: its look and its place on the page.
struct ExportItem {
    const PageItem* item = nullptr;
    const ItemStyle* style = nullptr;
    QRectF box;
    QString text;   // as printed
    pictures::Picture picture; // for pictures

    ElementKind kind() const { return style->kind; }
};

// A line of a band as the flat outputs see it: items sharing a top edge, left to right.
struct ExportRow {
    const PageBand* band = nullptr;
    double top = 0;
    double height = 0;
    std::vector<ExportItem> items;
};

// Splits a band into its lines.
std::vector<ExportRow> bandRows(const PageModel& model, const PageBand& band);

// Whether a band belongs in the spreadsheet: page headings once (first page), the page footer
// once (last page), every other band where it falls.
bool inSheet(const PageModel& model, int page, const PageBand& band);

} // namespace reports
