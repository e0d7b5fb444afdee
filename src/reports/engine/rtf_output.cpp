#include "export_rows.h"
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
void picture(QByteArray& out, const PageItem& item)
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

// One band line as a one-row table; cell edges follow the items so the columns line up.
void tableRow(QByteArray& out, const ExportRow& row, double left)
{
    struct Cell {
        double right;
        const PageItem* item;
        bool topRule;
    };
    std::vector<Cell> cells;
    double x = left;
    for (const PageItem* item : row.items) {
        const double l = std::min(item->box.left(), item->box.right());
        const double r = std::max(item->box.left(), item->box.right());
        if (item->kind == ElementKind::Line) {
            // A rule: a thin empty cell with a top border where the line runs.
            if (std::abs(item->box.height()) > 1.0)
                continue;
            if (l > x + 0.5)
                cells.push_back({l, nullptr, false});
            if (r > std::max(x, l) + 0.5)
                cells.push_back({r, nullptr, true});
            x = std::max(x, r);
            continue;
        }
        if (item->kind == ElementKind::Rect)
            continue;
        if (r <= x + 0.5) {
            // Overlaps the previous cell entirely: share it.
            if (!cells.empty() && cells.back().item == nullptr)
                cells.back().item = item;
            continue;
        }
        if (l > x + 0.5)
            cells.push_back({l, nullptr, false});
        cells.push_back({r, item, false});
        x = r;
    }
    if (cells.empty())
        return;
    out += "\\trowd\\trgaph28\\trleft0\\trrh" + QByteArray::number(twips(std::max(row.height, 0.5)));
    for (const Cell& c : cells) {
        if (c.topRule)
            out += QByteArray("\\clbrdrt") + border;
        if (c.item && c.item->frame)
            out += QByteArray("\\clbrdrt") + border + "\\clbrdrl" + border + "\\clbrdrb" + border + "\\clbrdrr" + border;
        out += "\\clvertalc\\cellx" + QByteArray::number(twips(c.right - left));
    }
    out += '\n';
    for (const Cell& c : cells) {
        out += "\\pard\\intbl";
        if (c.item && c.item->kind != ElementKind::Line) {
            const PageItem& it = *c.item;
            out += alignment(it.align) + "\\fs" + QByteArray::number(int(std::lround(it.font.size * 2)));
            out += it.font.bold ? "\\b" : "\\b0";
            out += it.font.italic ? "\\i " : "\\i0 ";
            if (it.kind == ElementKind::Picture) {
                picture(out, it);
            } else if (it.kind == ElementKind::RichText) {
                QTextDocument doc;
                doc.setHtml(it.text);
                escape(out, doc.toPlainText());
            } else {
                escape(out, it.text);
            }
        } else {
            out += "\\fs4 ";
        }
        out += "\\cell\n";
    }
    out += "\\row\n";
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
    for (int p = 0; p < model.pageCount(); ++p) {
        double y = m.top();
        for (const PageBand& band : model.pages[p].bands) {
            for (const ExportRow& row : bandRows(band)) {
                // Keep the vertical gaps (the page footer sits at the bottom), a little short so that
                // a word processor's own metrics do not push rows onto a page of their own.
                const double gap = row.top - y;
                if (gap > 1.0)
                    out += "\\pard\\plain\\sl-" + QByteArray::number(twips(gap * 0.8)) + "\\slmult0\\fs2\\par\n";
                tableRow(out, row, m.left());
                y = std::max(y, row.top + row.height);
            }
        }
        if (p + 1 < model.pageCount())
            out += "\\pard\\plain\\page\n";
    }
    out += "\\pard\\plain\\par}\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size()) {
        if (error)
            *error = QStringLiteral("Impossible d'écrire le fichier %1").arg(path);
        return false;
    }
    return true;
}

} // namespace reports
