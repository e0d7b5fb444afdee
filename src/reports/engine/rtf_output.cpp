#include "export_rows.h"
#include "files/whole_file.h"
#include "outputs.h"

#include <QBuffer>
#include <QFile>
#include <QTextDocument>
#include <cmath>

namespace reports {

namespace {

int twips(double mm)
{
    return int(std::lround(mm * 1440.0 / 25.4));
}

void escape(QByteArray& out, const QString& text)
{
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\n') {
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x80) {
            out += char(u);
        } else if (u >= 0xA0 && u <= 0xFF) {
            // Latin-1 letters are the same in the 1252 code page: readers that ignore \u take these.
            out += "\\'" + QByteArray::number(u, 16);
        } else {
            out += "\\u" + QByteArray::number(int(short(u))) + '?';
        }
    }
}

QByteArray alignment(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return "\\qr";
    if (a & Qt::AlignHCenter)
        return "\\qc";
    return "\\ql";
}

// Metafiles go in as they are, so a word processor draws them as vectors too; bitmaps as PNG.
void picture(QByteArray& out, const ExportItem& item)
{
    const pictures::Picture& pic = item.picture;
    const QSizeF fitted = pic.sizeMm().scaled(item.box.size(), Qt::KeepAspectRatio);
    QByteArray kind, data, width, height;
    if (pic.isVector()) {
        const bool emf = pic.kind() == pictures::Kind::Emf;
        kind = emf ? "\\emfblip" : "\\wmetafile8";
        data = emf ? pic.bytes() : pictures::bareWmf(pic.bytes());
        width = QByteArray::number(qRound(pic.sizeMm().width() * 100)); // hundredths of a millimetre
        height = QByteArray::number(qRound(pic.sizeMm().height() * 100));
    } else {
        const QImage image = pic.toImage(pic.pixelSize());
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        kind = "\\pngblip";
        width = QByteArray::number(image.width());
        height = QByteArray::number(image.height());
    }
    out += "{\\pict" + kind + "\\picw" + width + "\\pich" + height + "\\picwgoal" + QByteArray::number(twips(fitted.width()))
         + "\\pichgoal" + QByteArray::number(twips(fitted.height())) + "\n" + data.toHex() + "}";
}

const char* const border = "\\brdrs\\brdrw10";

struct Cell {
    double left;
    double right;
    std::vector<const ExportItem*> items; // usually one; items that overlap share a cell
    bool topRule = false;
};

bool isRule(const ExportItem& item)
{
    return item.kind() == ElementKind::Line && std::abs(item.box.height()) <= 1.0;
}

// Cells for the texts and pictures of a band line, left to right, with empty cells in the gaps.
std::vector<Cell> contentCells(const ExportRow& row, double left)
{
    std::vector<Cell> cells;
    double x = left;
    for (const ExportItem& each : row.items) {
        const ExportItem* item = &each;
        if (item->kind() == ElementKind::Line || item->kind() == ElementKind::Rect)
            continue;
        const double l = std::min(item->box.left(), item->box.right());
        const double r = std::max(item->box.left(), item->box.right());
        if (r <= x + 0.5 && !cells.empty()) {
            cells.back().items.push_back(item); // inside the previous cell: it keeps its text there
            continue;
        }
        const double from = std::max(l, x);
        if (from > x + 0.5)
            cells.push_back({x, from, {}});
        cells.push_back({from, r, {item}});
        x = r;
    }
    return cells;
}

// A rule sharing the line: empty cells are cut at its ends and the cells it spans get a top border.
void addRule(std::vector<Cell>& cells, double l, double r, double left)
{
    const double end = cells.empty() ? left : cells.back().right;
    if (l > end + 0.5)
        cells.push_back({end, l, {}});
    if (r > std::max(end, l) + 0.5)
        cells.push_back({std::max(end, l), r, {}});
    for (double cut : {l, r})
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i].items.empty() && cut > cells[i].left + 0.5 && cut < cells[i].right - 0.5) {
                Cell second = cells[i];
                cells[i].right = cut;
                second.left = cut;
                cells.insert(cells.begin() + long(i) + 1, second);
                break;
            }
    for (Cell& c : cells)
        if (c.left >= l - 0.5 && c.right <= r + 0.5)
            c.topRule = true;
}

void itemText(QByteArray& out, const ExportItem& it, int page)
{
    if (it.kind() == ElementKind::Picture) {
        picture(out, it);
    } else if (it.kind() == ElementKind::RichText) {
        QTextDocument doc;
        doc.setHtml(it.text);
        escape(out, doc.toPlainText());
    } else if (it.style->pageNumber && page > 0 && it.text.endsWith(QString::number(page))) {
        // The word processor numbers its own pages.
        escape(out, it.text.chopped(QString::number(page).size()));
        out += "{\\field{\\*\\fldinst PAGE}{\\fldrslt " + QByteArray::number(page) + "}}";
    } else {
        escape(out, it.text);
    }
}

// One band line as a one-row table; cell edges follow the items so the columns line up. Every
// row reaches the right margin: a word processor stretches a shorter row's last cell to the
// width of the rows around it, and a right-aligned amount would move to another column.
void tableRow(QByteArray& out, const ExportRow& row, double left, double right, int page)
{
    std::vector<Cell> cells = contentCells(row, left);
    for (const ExportItem& item : row.items)
        if (isRule(item))
            addRule(cells, std::min(item.box.left(), item.box.right()),
                    std::max(item.box.left(), item.box.right()), left);
    if (cells.empty())
        return;
    if (cells.back().right < right - 0.5)
        cells.push_back({cells.back().right, right, {}});
    out += "\\trowd\\trgaph28\\trleft0\\trrh" + QByteArray::number(twips(std::max(row.height, 0.5)));
    for (const Cell& c : cells) {
        if (c.topRule)
            out += QByteArray("\\clbrdrt") + border;
        if (!c.items.empty() && c.items.front()->style->frame)
            out += QByteArray("\\clbrdrt") + border + "\\clbrdrl" + border + "\\clbrdrb" + border + "\\clbrdrr" + border;
        out += "\\clvertalc\\cellx" + QByteArray::number(twips(c.right - left));
    }
    out += '\n';
    for (const Cell& c : cells) {
        out += "\\pard\\intbl";
        if (!c.items.empty()) {
            const ItemStyle& first = *c.items.front()->style;
            out += alignment(first.align) + "\\fs" + QByteArray::number(int(std::lround(first.font.size * 2)));
            out += first.font.bold ? "\\b" : "\\b0";
            out += first.font.italic ? "\\i " : "\\i0 ";
            for (size_t i = 0; i < c.items.size(); ++i) {
                if (i > 0)
                    out += ' ';
                itemText(out, *c.items[i], page);
            }
        } else {
            out += "\\fs4 ";
        }
        out += "\\cell\n";
    }
    out += "\\row\n";
}

const PageBand* footerOf(const Page& page)
{
    for (const PageBand& band : page.bands)
        if (band.kind == BandKind::PageFooter)
            return &band;
    return nullptr;
}

// What tells one page's footer from another's: the items printed on some pages only.
QStringList footerVariant(const PageModel& model, const Page& page)
{
    QStringList texts;
    if (const PageBand* band = footerOf(page))
        for (const PageItem& item : band->items)
            if (model.style(item).conditional)
                texts << model.text(item);
    return texts;
}

// Section properties: the paper, and the bottom margin made room for the footer band, which
// the word processor then puts at the foot of every page itself.
void section(QByteArray& out, const PageModel& model, const Page& page, int number)
{
    const QSizeF paper = model.setup.size();
    const QMarginsF m = model.setup.margins;
    const PageBand* footer = footerOf(page);
    const double footerHeight = footer ? footer->height : 0;
    out += "\\sectd\\sbkpage\\pgwsxn" + QByteArray::number(twips(paper.width())) + "\\pghsxn"
         + QByteArray::number(twips(paper.height())) + "\\marglsxn" + QByteArray::number(twips(m.left()))
         + "\\margrsxn" + QByteArray::number(twips(m.right())) + "\\margtsxn" + QByteArray::number(twips(m.top()))
         + "\\margbsxn" + QByteArray::number(twips(m.bottom() + footerHeight)) + "\\footery"
         + QByteArray::number(twips(m.bottom()));
    if (model.setup.landscape)
        out += "\\lndscpsxn";
    out += '\n';
    if (!footer)
        return;
    out += "{\\footer ";
    for (const ExportRow& row : bandRows(model, *footer))
        tableRow(out, row, m.left(), paper.width() - m.right(), number);
    out += "\\pard\\plain\\fs2\\par}\n";
}

} // namespace

bool writeRtf(const PageModel& model, const QString& path, QString* error)
{
    const QSizeF paper = model.setup.size();
    const QMarginsF m = model.setup.margins;
    QByteArray out;
    out.reserve(1 << 20);
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\n";
    out += "{\\info{\\title ";
    escape(out, model.title);
    out += "}}\n";
    out += "\\paperw" + QByteArray::number(twips(paper.width())) + "\\paperh" + QByteArray::number(twips(paper.height()));
    out += "\\margl" + QByteArray::number(twips(m.left())) + "\\margr" + QByteArray::number(twips(m.right()))
         + "\\margt" + QByteArray::number(twips(m.top())) + "\\margb" + QByteArray::number(twips(m.bottom()));
    if (model.setup.landscape)
        out += "\\landscape";
    out += "\\f0\\fs18\n";
    QStringList variant;
    for (int p = 0; p < model.pageCount(); ++p) {
        const Page& page = model.pages[p];
        // A new section only where the footer changes (the closing line of the last page).
        const QStringList pageVariant = footerVariant(model, page);
        if (p == 0) {
            section(out, model, page, p + 1);
        } else if (pageVariant != variant) {
            out += "\\pard\\plain\\sect\n";
            section(out, model, page, p + 1);
        } else {
            out += "\\pard\\plain\\page\n";
        }
        variant = pageVariant;
        double y = m.top();
        for (const PageBand& band : page.bands) {
            if (band.kind == BandKind::PageFooter)
                continue;
            for (const ExportRow& row : bandRows(model, band)) {
                // Keep the vertical gaps, a little short so that a word processor's own metrics do
                // not push rows onto a page of their own.
                const double gap = row.top - y;
                if (gap > 1.0)
                    out += "\\pard\\plain\\sl-" + QByteArray::number(twips(gap * 0.8)) + "\\slmult0\\fs2\\par\n";
                tableRow(out, row, m.left(), paper.width() - m.right(), p + 1);
                y = std::max(y, row.top + row.height);
            }
        }
    }
    out += "\\pard\\plain\\par}\n";
    return files::writeWhole(path, out, error);
}

} // namespace reports
