#include "export_rows.h"
#include "format/mask.h"
#include "outputs.h"

#include <QHash>
#include <QTextDocument>
#include <algorithm>
#include <QBuffer>
#include <cmath>
#include <list>
#include <map>
#include <xlsxwriter.h>

namespace reports {

namespace {

bool textual(const PageItem& item)
{
    return item.inSheet && (item.kind == ElementKind::Text || item.kind == ElementKind::RichText)
        && !item.text.isEmpty();
}

// Column edges from the left edges of what the sheet carries; edges closer than 3 mm merge.
std::vector<double> columnEdges(const PageModel& model)
{
    std::vector<double> lefts;
    for (int p = 0; p < model.pageCount(); ++p)
        for (const PageBand& band : model.pages[p].bands) {
            if (!inSheet(model, p, band))
                continue;
            for (const PageItem& item : band.items)
                if (textual(item))
                    lefts.push_back(std::round(item.box.left() * 2) / 2);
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

    lxw_format* get(const PageItem& item)
    {
        const QString key = QStringLiteral("%1|%2|%3|%4").arg(item.isNumber ? item.mask : QString())
                                .arg(item.font.bold).arg(item.font.italic).arg(int(item.align & Qt::AlignHorizontal_Mask));
        auto it = cache_.find(key);
        if (it != cache_.end())
            return it->second;
        lxw_format* f = workbook_add_format(wb_);
        if (item.font.bold)
            format_set_bold(f);
        if (item.font.italic)
            format_set_italic(f);
        if (item.isNumber && !item.mask.isEmpty())
            format_set_num_format(f, format::sheetFormat(item.mask).toUtf8().constData());
        if (item.align & Qt::AlignRight)
            format_set_align(f, LXW_ALIGN_RIGHT);
        else if (item.align & Qt::AlignHCenter)
            format_set_align(f, LXW_ALIGN_CENTER);
        cache_.emplace(key, f);
        return f;
    }

private:
    lxw_workbook* wb_;
    std::map<QString, lxw_format*> cache_;
};

// Pictures go in as PNG at twice the screen's resolution, shown at their printed size.
void insertPictures(lxw_worksheet* ws, const PageBand& band, lxw_row_t row, const std::vector<double>& edges,
                    std::list<QByteArray>& keep)
{
    constexpr double dpi = 192, shown = 96;
    for (const PageItem& item : band.items) {
        if (item.kind != ElementKind::Picture || item.picture.isNull())
            continue;
        const QSizeF mm = item.picture.sizeMm().scaled(item.box.size(), Qt::KeepAspectRatio);
        const QImage image = item.picture.toImage(QSizeF(mm * dpi / 25.4).toSize(), true);
        QByteArray& png = keep.emplace_back();
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        lxw_image_options options = {};
        options.x_scale = options.y_scale = shown / dpi;
        options.object_position = LXW_OBJECT_DONT_MOVE_DONT_SIZE;
        worksheet_insert_image_buffer_opt(ws, row, lxw_col_t(columnOf(edges, item.box.left())),
                                          reinterpret_cast<const unsigned char*>(png.constData()), size_t(png.size()),
                                          &options);
    }
}

} // namespace

bool writeXlsx(const PageModel& model, const QString& path, QString* error)
{
    const QByteArray file = path.toLocal8Bit();
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE; // rows go out in order; big reports stay small in memory
    lxw_workbook* wb = workbook_new_opt(file.constData(), &options);
    if (!wb) {
        if (error)
            *error = QStringLiteral("Impossible d'écrire le fichier %1").arg(path);
        return false;
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheetName(model.title).toUtf8().constData());
    Formats formats(wb);
    const std::vector<double> edges = columnEdges(model);
    std::vector<double> widths(edges.size(), 0);
    for (size_t c = 0; c < edges.size(); ++c)
        widths[c] = (c + 1 < edges.size() ? edges[c + 1] - edges[c] : 30);
    // Widths must come before the first row in constant-memory mode.
    for (size_t c = 0; c < edges.size(); ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::max(4.0, widths[c] / 2.0), nullptr);

    lxw_row_t row = 0;
    std::list<QByteArray> pictures; // the writer reads them when the file is closed
    for (int p = 0; p < model.pageCount(); ++p) {
        for (const PageBand& band : model.pages[p].bands) {
            if (!inSheet(model, p, band))
                continue;
            insertPictures(ws, band, row, edges, pictures);
            for (const ExportRow& line : bandRows(band)) {
                int next = 0; // first free column
                bool any = false;
                for (const PageItem* item : line.items) {
                    if (!textual(*item))
                        continue;
                    const int col = std::max(columnOf(edges, item->box.left()), next);
                    next = col + 1;
                    any = true;
                    lxw_format* f = formats.get(*item);
                    if (item->isNumber) {
                        worksheet_write_number(ws, row, lxw_col_t(col), item->number, f);
                    } else {
                        QString text = item->text;
                        if (item->kind == ElementKind::RichText) {
                            QTextDocument doc;
                            doc.setHtml(text);
                            text = doc.toPlainText();
                        }
                        worksheet_write_string(ws, row, lxw_col_t(col), text.toUtf8().constData(), f);
                    }
                }
                if (any)
                    ++row;
            }
        }
    }
    const lxw_error rc = workbook_close(wb);
    if (rc != LXW_NO_ERROR) {
        if (error)
            *error = QStringLiteral("Impossible d'écrire le fichier %1 : %2").arg(path, QString::fromUtf8(lxw_strerror(rc)));
        return false;
    }
    return true;
}

} // namespace reports
