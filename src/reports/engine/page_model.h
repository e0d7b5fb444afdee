#pragma once

#include "picture.h"
#include "report.h"

#include <QString>
#include <vector>

namespace reports {

// How the items placed by one element of the report look; shared by all of them, so that a
// page model of a hundred thousand lines stays small.
struct ItemStyle {
    ElementKind kind = ElementKind::Text;
    QRectF box;           // millimetres from the band's top on the paper, left margin included
    bool grows = false;   // the height follows its band's
    QString mask;
    Font font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    bool frame = false;
    bool inSheet = true;
    bool pageNumber = false;  // "Page " and the number of its page
    bool conditional = false; // printed on some pages only
    double pen = 0.2;
};

// One thing placed on a page.
struct PageItem {
    QString text;         // as printed; HTML for rich text; empty for numbers and dates (see PageModel::text)
    double number = 0;    // the number, or the day of a date (Julian day number)
    quint32 style = 0;    // in PageModel::styles
    qint32 picture = -1;  // in PageModel::pictures
    bool isNumber = false;
    bool isDate = false;
};

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

struct PageBand {
    BandKind kind = BandKind::Detail;
    qint16 group = -1; // for group headers and footers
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
    std::vector<ItemStyle> styles;
    std::vector<pictures::Picture> pictures; // decoded once, however many pages show them

    int pageCount() const { return int(pages.size()); }
    const ItemStyle& style(const PageItem& item) const { return styles[item.style]; }
    // In millimetres from the paper's top-left corner; a line runs from topLeft to bottomRight.
    QRectF box(const PageBand& band, const PageItem& item) const;
    // The text as printed: numbers through their mask, dates as dd/mm/yyyy.
    QString text(const PageItem& item) const;
    const pictures::Picture& picture(const PageItem& item) const;
};

} // namespace reports
