#pragma once

#include "picture.h"
#include "report.h"

#include <QString>
#include <vector>

namespace reports {

// One positioned thing on a page, in millimetres from the paper's top-left corner.
struct PageItem {
    ElementKind kind = ElementKind::Text;
    QRectF box;
    QString text;         // as printed; HTML for rich text
    bool isNumber = false;
    double number = 0;    // kept as a number for the spreadsheet
    QString mask;
    Font font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    bool frame = false;
    bool inSheet = true;
    double pen = 0.2;
    pictures::Picture picture; // shared: a letterhead on every page is decoded once
};

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

struct PageBand {
    BandKind kind = BandKind::Detail;
    int group = -1; // for group headers and footers
    double top = 0;
    double height = 0;
    std::vector<PageItem> items;
};

struct Page {
    std::vector<PageBand> bands;
};

// The report laid out once; every output renders this.
struct PageModel {
    QString title;
    PageSetup setup;
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
};

} // namespace reports
