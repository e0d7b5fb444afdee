/*
 * Groups a band's laid-out items into horizontal lines for the flat outputs, and decides which
 * bands a spreadsheet keeps. bandRows gathers each item with its style, box, text and picture. It
 * sorts them by top edge and opens a new line whenever a top is more than 1 from the current
 * line's top. Each line is then sorted left to right.
 */
#include "export_rows.h"

#include <algorithm>
#include <cmath>

namespace reports {

std::vector<ExportRow> bandRows(const PageModel& model, const PageBand& band)
{
    std::vector<ExportItem> items;
    items.reserve(band.items.size());
    for (const PageItem& item : band.items)
        items.push_back({&item, &model.style(item), model.box(band, item), model.text(item), model.picture(item)});
    // The smaller of top and bottom is used, so a box with negative height still sorts by its
    // upper edge.
    auto topOf = [](const ExportItem& i) { return std::min(i.box.top(), i.box.bottom()); };
    std::stable_sort(items.begin(), items.end(),
                     [&](const ExportItem& a, const ExportItem& b) { return topOf(a) < topOf(b); });
    std::vector<ExportRow> rows;
    for (const ExportItem& item : items) {
        const double top = topOf(item);
        const double height = std::abs(item.box.height());
        // The test is against the top the line started with, not the previous item's top: tops 0,
        // 0.8 and 1.6 give two lines, because 1.6 is 1.6 from 0.
        if (rows.empty() || std::abs(top - rows.back().top) > 1.0) {
            rows.push_back({&band, top, height, {}});
        }
        ExportRow& row = rows.back();
        row.height = std::max(row.height, height);
        row.items.push_back(item);
    }
    for (ExportRow& row : rows)
        std::stable_sort(row.items.begin(), row.items.end(),
                         [](const ExportItem& a, const ExportItem& b) { return a.box.left() < b.box.left(); });
    return rows;
}

bool inSheet(const PageModel& model, int page, const PageBand& band)
{
    switch (band.kind) {
    case BandKind::PageHeader:
    case BandKind::ColumnHeader:
        return page == 0;
    case BandKind::PageFooter:
        return page == model.pageCount() - 1;
    default:
        return true;
    }
}

} // namespace reports
