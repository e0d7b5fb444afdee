#include "export_rows.h"
#include "files/whole_file.h"
#include "format/mask.h"
#include "outputs.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>
#include <QBuffer>
#include <cmath>
#include <list>
#include <map>
#include <optional>
#include <xlsxwriter.h>

namespace reports {

namespace {

bool textual(const ItemStyle& style, const PageItem& item)
{
    return style.inSheet && (style.kind == ElementKind::Text || style.kind == ElementKind::RichText)
        && (item.isNumber || item.isDate || !item.text.isEmpty());
}

QString plainText(const ExportItem& item)
{
    if (item.kind() != ElementKind::RichText)
        return item.text;
    QTextDocument doc;
    doc.setHtml(item.text);
    return doc.toPlainText();
}

// Column edges from the left edges of what the sheet carries; edges closer than 3 mm merge.
std::vector<double> columnEdges(const PageModel& model)
{
    std::vector<double> lefts;
    for (int p = 0; p < model.pageCount(); ++p)
        for (const PageBand& band : model.pages[p].bands) {
            if (!inSheet(model, p, band))
                continue;
            for (const PageItem& item : band.items) {
                const ItemStyle& style = model.style(item);
                if (textual(style, item))
                    lefts.push_back(std::round(style.box.left() * 2) / 2);
            }
        }
    std::sort(lefts.begin(), lefts.end());
    lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
    std::vector<double> edges;
    for (double x : lefts)
        if (edges.empty() || x - edges.back() >= 3.0)
            edges.push_back(x);
    if (edges.empty())
        edges.push_back(0);
    return edges;
}

int columnOf(const std::vector<double>& edges, double left)
{
    const auto it = std::upper_bound(edges.begin(), edges.end(), left + 1.5);
    return std::max(0, int(it - edges.begin()) - 1);
}

QString sheetName(const QString& title)
{
    QString name = title;
    for (QChar c : QStringLiteral("[]:*?/\\"))
        name.replace(c, u' ');
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("Etat") : name;
}

class Formats {
public:
    explicit Formats(lxw_workbook* wb) : wb_(wb) {}

    lxw_format* get(const ExportItem& each, bool date, bool wrap = false)
    {
        const PageItem& item = *each.item;
        const ItemStyle& style = *each.style;
        const QString number = date ? QStringLiteral("dd/mm/yyyy") : item.isNumber ? style.mask : QString();
        const QString key = QStringLiteral("%1|%2|%3|%4|%5").arg(number)
                                .arg(style.font.bold).arg(style.font.italic).arg(int(style.align & Qt::AlignHorizontal_Mask))
                                .arg(wrap);
        auto it = cache_.find(key);
        if (it != cache_.end())
            return it->second;
        lxw_format* f = workbook_add_format(wb_);
        if (style.font.bold)
            format_set_bold(f);
        if (style.font.italic)
            format_set_italic(f);
        if (date)
            format_set_num_format(f, "dd/mm/yyyy");
        else if (item.isNumber && !style.mask.isEmpty())
            format_set_num_format(f, format::sheetFormat(style.mask).toUtf8().constData());
        if (style.align & Qt::AlignRight)
            format_set_align(f, LXW_ALIGN_RIGHT);
        else if (style.align & Qt::AlignHCenter)
            format_set_align(f, LXW_ALIGN_CENTER);
        if (wrap)
            format_set_text_wrap(f);
        cache_.emplace(key, f);
        return f;
    }

private:
    lxw_workbook* wb_;
    std::map<QString, lxw_format*> cache_;
};

// Pictures go in as PNG at twice the screen's resolution, shown at their printed size over rows of
// their own, each set to the 15 points the writer anchors them by, so that a reader's own default
// row height does not stretch them over the cells; they move with those rows when a row above grows
// (a wrapped text). Returns the rows the tallest one covers, which the band's cells start below.
lxw_row_t insertPictures(lxw_worksheet* ws, const PageModel& model, const PageBand& band, lxw_row_t row,
                         const std::vector<double>& edges, std::list<QByteArray>& keep)
{
    constexpr double dpi = 192, shown = 96;
    constexpr double rowPoints = 15, rowMm = rowPoints * 25.4 / 72.0;
    lxw_row_t covered = 0;
    for (const PageItem& item : band.items) {
        const pictures::Picture& picture = model.picture(item);
        if (model.style(item).kind != ElementKind::Picture || picture.isNull())
            continue;
        const QRectF box = model.box(band, item);
        const QSizeF mm = picture.sizeMm().scaled(box.size(), Qt::KeepAspectRatio);
        const QImage image = picture.toImage(QSizeF(mm * dpi / 25.4).toSize(), true);
        QByteArray& png = keep.emplace_back();
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        lxw_image_options options = {};
        options.x_scale = options.y_scale = shown / dpi;
        options.object_position = LXW_OBJECT_MOVE_DONT_SIZE;
        worksheet_insert_image_buffer_opt(ws, row, lxw_col_t(columnOf(edges, box.left())),
                                          reinterpret_cast<const unsigned char*>(png.constData()), size_t(png.size()),
                                          &options);
        covered = std::max(covered, lxw_row_t(std::ceil(mm.height() / rowMm)));
    }
    for (lxw_row_t r = row; r < row + covered; ++r)
        worksheet_set_row(ws, r, rowPoints, nullptr);
    return covered;
}

// The sheet's day number: days since 30/12/1899.
double sheetDay(double julianDay)
{
    static const double origin = double(QDate(1899, 12, 30).toJulianDay());
    return julianDay - origin;
}

// A date a form wrote as text ("08/12/2026", alone in its box) is still a date to the sheet's
// reader; nothing for any other text.
std::optional<double> textDay(const PageItem& item, const ItemStyle& style)
{
    if (item.isNumber || item.isDate || item.text.size() != 10 || style.kind != ElementKind::Text)
        return std::nullopt;
    const QDate day = QDate::fromString(item.text, QStringLiteral("dd/MM/yyyy"));
    if (!day.isValid())
        return std::nullopt;
    return sheetDay(double(day.toJulianDay()));
}

// The sheet prints as the report: its paper and orientation, every column on the page width.
void printSetup(lxw_worksheet* ws, const PageModel& model)
{
    const QSizeF paper = model.setup.paper;
    auto near = [&](double w, double h) { return std::abs(paper.width() - w) < 1 && std::abs(paper.height() - h) < 1; };
    if (near(210, 297))
        worksheet_set_paper(ws, 9);
    else if (near(215.9, 279.4))
        worksheet_set_paper(ws, 1);
    else if (near(148, 210))
        worksheet_set_paper(ws, 11);
    else if (near(297, 420))
        worksheet_set_paper(ws, 8);
    if (model.setup.landscape)
        worksheet_set_landscape(ws);
    else
        worksheet_set_portrait(ws);
    const QMarginsF m = model.setup.margins;
    worksheet_set_margins(ws, m.left() / 25.4, m.right() / 25.4, m.top() / 25.4, m.bottom() / 25.4);
    worksheet_fit_to_pages(ws, 1, 0);
}

// Each column as wide as the report's column, and at least as wide as what it holds: a number
// or a date that does not fit shows as "###", a text cut by its neighbour loses its end. Texts
// widen their column up to a limit (longer ones wrap in their cell); headings on a line of their
// own span the columns anyway.
constexpr double textLimit = 50; // characters

std::vector<double> columnWidths(const PageModel& model, const std::vector<double>& edges)
{
    std::vector<double> widths(edges.size(), 0);
    for (size_t c = 0; c < edges.size(); ++c)
        widths[c] = std::max(4.0, (c + 1 < edges.size() ? edges[c + 1] - edges[c] : 30) / 2.0);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    for (int p = 0; p < model.pageCount(); ++p)
        for (const PageBand& band : model.pages[p].bands) {
            if (!inSheet(model, p, band))
                continue;
            const bool heading = band.kind == BandKind::Title || band.kind == BandKind::PageHeader;
            for (const PageItem& item : band.items) {
                const ItemStyle& style = model.style(item);
                const bool date = item.isDate || textDay(item, style).has_value();
                if (!textual(style, item) || (heading && !item.isNumber && !date))
                    continue;
                double need = 0;
                if (item.isNumber || date) {
                    need = double(item.text.size()) + 2;
                } else {
                    QString text = item.text;
                    if (style.kind == ElementKind::RichText)
                        text.remove(tag);
                    need = std::min(double(text.simplified().size()) + 1, textLimit);
                }
                const size_t c = size_t(columnOf(edges, style.box.left()));
                widths[c] = std::max(widths[c], need * (style.font.bold ? 1.15 : 1.05));
            }
        }
    return widths;
}

// The workbook at file, which libxlsxwriter writes itself; false when it could not.
bool writeWorkbook(const PageModel& model, const QString& file)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE; // rows go out in order; big reports stay small in memory
    lxw_workbook* wb = workbook_new_opt(QFile::encodeName(file).constData(), &options);
    if (!wb)
        return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName(model.title).toUtf8().constData());
    Formats formats(wb);
    const std::vector<double> edges = columnEdges(model);
    const std::vector<double> widths = columnWidths(model, edges);
    // Widths must come before the first row in constant-memory mode.
    for (size_t c = 0; c < edges.size(); ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);

    printSetup(ws, model);
    const lxw_col_t lastColumn = lxw_col_t(edges.size() - 1);

    lxw_row_t row = 0;
    std::list<QByteArray> pictures; // the writer reads them when the file is closed
    int headingFirst = -1, headingLast = -1;
    for (int p = 0; p < model.pageCount(); ++p) {
        for (const PageBand& band : model.pages[p].bands) {
            if (!inSheet(model, p, band))
                continue;
            row += insertPictures(ws, model, band, row, edges, pictures);
            for (const ExportRow& line : bandRows(model, band)) {
                int next = 0; // first free column
                bool any = false;
                std::vector<const ExportItem*> texts;
                for (const ExportItem& item : line.items)
                    if (textual(*item.style, *item.item))
                        texts.push_back(&item);
                // A heading alone on its line spans the columns under it, so it is not clipped.
                const bool heading = band.kind == BandKind::Title || band.kind == BandKind::PageHeader;
                const bool title = heading && texts.size() == 1 && !texts.front()->item->isNumber
                                && !texts.front()->item->isDate;
                // A text longer than its column can grow to wraps in its cell, its row as tall as its
                // lines; the row's height goes before its cells in constant-memory mode.
                std::vector<bool> wrap(texts.size(), false);
                double lines = 1;
                for (size_t i = 0, free = 0; i < texts.size(); ++i) {
                    const ExportItem& item = *texts[i];
                    const size_t col = std::max(size_t(columnOf(edges, item.box.left())), free);
                    free = col + 1;
                    if (heading || item.item->isNumber || item.item->isDate || col >= widths.size())
                        continue;
                    const double length = double(plainText(item).simplified().size()) + 1;
                    if (length <= textLimit || length * 1.05 <= widths[col])
                        continue;
                    wrap[i] = true;
                    lines = std::max(lines, std::ceil(length * 1.15 / std::max(1.0, widths[col] - 1)));
                }
                if (lines > 1)
                    worksheet_set_row(ws, row, std::min(409.0, 15.0 * lines), nullptr);
                for (size_t i = 0; i < texts.size(); ++i) {
                    const ExportItem* item = texts[i];
                    const int col = std::max(columnOf(edges, item->box.left()), next);
                    next = col + 1;
                    any = true;
                    const std::optional<double> day = item->item->isDate ? sheetDay(item->item->number) : textDay(*item->item, *item->style);
                    lxw_format* f = formats.get(*item, day.has_value(), wrap[i]);
                    if (title) {
                        const lxw_col_t last = std::max(lxw_col_t(col), std::min(lastColumn,
                            lxw_col_t(columnOf(edges, item->box.right() - 1.5))));
                        if (last > lxw_col_t(col)) {
                            worksheet_merge_range(ws, row, lxw_col_t(col), row, last,
                                                  plainText(*item).toUtf8().constData(), f);
                            continue;
                        }
                    }
                    if (day) {
                        worksheet_write_number(ws, row, lxw_col_t(col), *day, f);
                    } else if (item->item->isNumber) {
                        worksheet_write_number(ws, row, lxw_col_t(col), item->item->number, f);
                    } else {
                        worksheet_write_string(ws, row, lxw_col_t(col), plainText(*item).toUtf8().constData(), f);
                    }
                }
                if (any && band.kind == BandKind::ColumnHeader) {
                    if (headingFirst < 0)
                        headingFirst = int(row);
                    headingLast = int(row);
                }
                if (any)
                    ++row;
            }
        }
    }
    // The column headings head every printed page.
    if (headingFirst >= 0)
        worksheet_repeat_rows(ws, lxw_row_t(headingFirst), lxw_row_t(headingLast));
    return workbook_close(wb) == LXW_NO_ERROR;
}

} // namespace

bool writeXlsx(const PageModel& model, const QString& path, QString* error)
{
    return files::writeWholeThrough(path, [&](const QString& scratch) { return writeWorkbook(model, scratch); }, error);
}

} // namespace reports
