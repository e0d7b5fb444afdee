/*
 * Turns a DocumentPrintDecl and a document number into laid-out pages. documentPrintPages reads
 * the document's row, refusing a number without one, then each block's table rows; documentReport
 * builds a Report with the heading and labelled header fields in the page header, the lines as
 * column header and detail, and the blocks in the summary band. layoutReport then runs that report
 * over the lines' rows, or over an empty source when there is no lines select. The document's row
 * becomes the report's params under upper-case column names, which is where docField reads it.
 */
#include "document_print.h"

#include "dataset_source.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "document_commands.h"
#include "layout.h"
#include "money/millimes.h"

#include <algorithm>

namespace reports {

namespace {

// Millimetres per printed line, and the horizontal space between two blocks of a row.
const double lineHeight = 6;
const double blockGap = 8;

// What was read for one document: its row, and the rows of each block's table.
struct DocumentData {
    // tables holds one entry per block, empty for a block without a table, so data.tables[b]
    // matches decl.blocks[b].
    int number = 0;
    QVariantMap row; // by upper-case column
    std::vector<std::vector<std::vector<QVariant>>> tables; // per block: rows of the table's column values
};

Font boldFont()
{
    Font f;
    f.bold = true;
    return f;
}

// The widest bold label plus 2 mm of air; 0 when there are no labels, so values then start at the
// block's left edge.
double widestLabel(const std::vector<const DocPrintField*>& fields)
{
    double widest = 0;
    for (const DocPrintField* f : fields)
        widest = std::max(widest, measureWidth(f->label, boldFont()));
    return widest > 0 ? widest + 2 : 0;
}

// A column name wins over the expression when both are set.
Expr fieldValue(const DocPrintField& f)
{
    return f.field.isEmpty() ? f.value : docField(f.field);
}

// Labels bold, each value after its column's widest label; a field spanning more columns than
// are left starts the next line.
double addHeader(Band& band, const DocumentPrintDecl& decl, double width, double y)
{
    // At least one column. With 2 columns and spans 1, 2, 1 the fields fall on rows 0, 1 and 2,
    // each at column 0, since neither later field fits beside the one before it.
    const int columns = std::max(1, decl.headerColumns);
    const double columnWidth = width / columns;
    struct Cell {
        const DocPrintField* field;
        int row, column, span;
    };
    std::vector<Cell> cells;
    int row = 0, column = 0;
    for (const DocPrintField& f : decl.header) {
        // A span of 0 counts as 1; a span wider than the header takes a whole line.
        const int span = std::clamp(f.span, 1, columns);
        if (column + span > columns) {
            ++row;
            column = 0;
        }
        cells.push_back({&f, row, column, span});
        column += span;
    }
    // Label widths are taken per starting column, so values starting in the same column line up
    // across rows.
    std::vector<double> labelWidths(columns);
    for (int c = 0; c < columns; ++c) {
        std::vector<const DocPrintField*> labelled;
        for (const Cell& cell : cells)
            if (cell.column == c)
                labelled.push_back(cell.field);
        labelWidths[c] = widestLabel(labelled);
    }
    for (const Cell& cell : cells) {
        const double x = cell.column * columnWidth;
        const double top = y + cell.row * lineHeight;
        const double labelWidth = labelWidths[cell.column];
        band.text({x, top, labelWidth, lineHeight}, cell.field->label).bold();
        const QRectF box(x + labelWidth, top, cell.span * columnWidth - labelWidth - 2, lineHeight);
        Element& e = cell.field->mask.isEmpty() ? band.field(box, fieldValue(*cell.field))
                                                : band.number(box, fieldValue(*cell.field), cell.field->mask);
        e.left();
    }
    // row is the last row's index; an empty header leaves y unchanged.
    return cells.empty() ? y : y + (row + 1) * lineHeight;
}

// A mask makes it a number element, else a plain field; vertical centring is added to the
// requested horizontal alignment.
Element& addValue(Band& band, const QRectF& box, Expr value, const QString& mask, Qt::Alignment align)
{
    Element& e = mask.isEmpty() ? band.field(box, std::move(value)) : band.number(box, std::move(value), mask);
    e.align = align | Qt::AlignVCenter;
    return e;
}

// A block's table: its headings, its rows as read, its total under its column. The bottom it reaches.
double addTable(Band& band, const DocPrintTable& table, const std::vector<std::vector<QVariant>>& rows, double x,
                double width, double y)
{
    const std::vector<PlacedColumn> placed = placeColumns(table.columns, width, x);
    // A heading line is drawn only if at least one column has a heading.
    const bool headed = std::any_of(table.columns.begin(), table.columns.end(),
                                    [](const ListColumn& c) { return !c.heading.isEmpty(); });
    if (headed)
        y += addColumnHeadings(band, placed, y, false);
    money::Millimes total;
    for (const std::vector<QVariant>& row : rows) {
        for (size_t i = 0; i < placed.size(); ++i) {
            const PlacedColumn& p = placed[i];
            // row[i] holds the value read for table.columns[i] in documentPrintPages; this
            // indexing needs placed in that same order.
            addValue(band, {p.x, y, p.width, lineHeight}, constant(row[i]), p.column->mask, p.column->align);
            // The total is kept in millimes and the column matched case-insensitively; a null
            // reads as 0.
            if (p.column->field.compare(table.totalColumn, Qt::CaseInsensitive) == 0)
                total += money::Millimes::fromAmount(row[i].toDouble());
        }
        y += lineHeight;
    }
    if (table.totalCaption.isEmpty())
        return y;
    // Caption and total are drawn under each placed column matching totalColumn; the caption,
    // right-aligned, runs from the table's left to 2 mm before that column, at least 10 mm wide.
    for (const PlacedColumn& p : placed) {
        if (p.column->field.compare(table.totalColumn, Qt::CaseInsensitive) != 0)
            continue;
        band.line({p.x, y + 0.5}, {p.x + p.width, y + 0.5}).noSheet();
        band.text({x, y + 1, std::max(10.0, p.x - x - 2), lineHeight}, table.totalCaption).bold().right();
        addValue(band, {p.x, y + 1, p.width, lineHeight}, constant(total.toDouble()), p.column->mask, p.column->align)
            .bold();
    }
    return y + lineHeight + 1;
}

// The blocks after the lines, row by row; a block without a width shares what its row leaves.
void addBlocks(Report& r, const DocumentPrintDecl& decl, const DocumentData& data, double width)
{
    Band& band = r.summary;
    double rowTop = 4;
    size_t first = 0;
    // A row runs from one block up to the next block with newRow; the first block always opens a
    // row.
    while (first < decl.blocks.size()) {
        size_t end = first + 1;
        while (end < decl.blocks.size() && !decl.blocks[end].newRow)
            ++end;
        double fixed = 0;
        int shared = 0;
        for (size_t b = first; b < end; ++b) {
            fixed += decl.blocks[b].width;
            shared += decl.blocks[b].width <= 0 ? 1 : 0;
        }
        const double gaps = blockGap * double(end - first - 1);
        // Width 180 with blocks of 60, 0 and 0: fixed 60, shared 2, gaps 16, so each shared block
        // gets 52; never under 30, so a crowded row can run past the width.
        const double share = shared ? std::max(30.0, (width - fixed - gaps) / shared) : 0;
        double x = 0, bottom = rowTop;
        for (size_t b = first; b < end; ++b) {
            const DocPrintBlock& block = decl.blocks[b];
            const double w = block.width > 0 ? block.width : share;
            double y = rowTop;
            if (!block.title.isEmpty()) {
                band.text({x, y, w, lineHeight}, block.title).bold();
                y += lineHeight + 1;
            }
            if (block.table)
                y = addTable(band, *block.table, data.tables[b], x, w, y);
            std::vector<const DocPrintField*> labelled;
            for (const DocPrintField& f : block.pairs)
                labelled.push_back(&f);
            const double labelWidth = widestLabel(labelled);
            for (size_t k = 0; k < block.pairs.size(); ++k) {
                const DocPrintField& f = block.pairs[k];
                Expr value = fieldValue(f);
                // Each summed pair gets its own total name, block index then pair index, so totals
                // never collide; the value printed becomes that total over the lines.
                if (f.sum) {
                    const QString name = QStringLiteral("block%1.%2").arg(b).arg(k);
                    r.addTotal(name, f.sum);
                    value = total(name);
                }
                band.text({x, y, labelWidth, lineHeight}, f.label).bold();
                addValue(band, {x + labelWidth, y, std::max(10.0, w - labelWidth), lineHeight}, std::move(value),
                         f.mask, Qt::AlignRight);
                y += lineHeight;
            }
            bottom = std::max(bottom, y);
            x += w + blockGap;
        }
        // The next row starts 3 mm under the tallest block of this one.
        rowTop = bottom + 3;
        first = end;
    }
    band.height = decl.blocks.empty() ? 0 : rowTop;
}

Report documentReport(const DocumentPrintDecl& decl, const DocumentData& data)
{
    Report r;
    r.title = decl.title;
    r.page = PageSetup::a4(decl.landscape);
    // So a document without lines still prints its header and blocks.
    r.printWhenEmpty = true;
    // The document's row becomes the report's params, which docField reads.
    r.params = data.row;
    const double w = r.page.contentWidth();

    Band& head = r.pageHeader;
    double y = 0;
    if (!decl.heading.isEmpty()) {
        // The heading takes 9 mm; the header fields start at 12 to leave air under it.
        head.text({0, 0, w, 9}, decl.heading.arg(data.number)).size(14).bold().center();
        y = 12;
    }
    y = addHeader(head, decl, w, y);
    head.height = y + 3;

    if (!decl.lines.empty()) {
        const std::vector<PlacedColumn> placed = placeColumns(decl.lines, w);
        addColumnHeadings(r.columnHeader, placed, 0);
        addColumnCells(r.detail, placed, 0, lineHeight);
        // A little air between a number set right and the text that follows it.
        for (Element& e : r.detail.elements)
            if (e.align & Qt::AlignRight)
                e.box.setWidth(e.box.width() - 1.5);
            else
                e.box.setLeft(e.box.left() + 1);
    }
    addBlocks(r, decl, data, w);
    addRuledPageFooter(r);
    return r;
}

// Binds :numero and fetches every row; returns d so the call can feed a DatasetSource directly.
db::Dataset& openByNumber(db::Dataset& d, const QString& sql, int number)
{
    d.setSql(sql);
    d.setParam(QStringLiteral("numero"), number);
    d.open();
    d.fetchAll();
    return d;
}

} // namespace

QVariant docField(const Context& c, const QString& column)
{
    // Upper-cased to match the keys of data.row, so a declaration may name the column in any case.
    return c.param(column.toUpper());
}

Expr docField(const QString& column)
{
    return [name = column.toUpper()](const Context& c) { return c.param(name); };
}

PageModel documentPrintPages(db::Connection& connection, const DocumentPrintDecl& decl, int number)
{
    DocumentData data;
    data.number = number;
    {
        db::Dataset header(connection, QStringLiteral("QueryDocumentPrint"));
        openByNumber(header, decl.headerSql, number);
        // With unknown "visite inconnue : %1" and number 99 the refusal reads "visite inconnue :
        // 99".
        if (header.isEmpty())
            throw CommandError(decl.unknown.arg(number));
        for (int i = 0; i < header.fieldCount(); ++i)
            data.row.insert(header.field(i).name().toUpper(), header.value(0, i));
    }
    for (const DocPrintBlock& block : decl.blocks) {
        // The entry is added before the skip so tables stays aligned with blocks.
        std::vector<std::vector<QVariant>>& rows = data.tables.emplace_back();
        if (!block.table)
            continue;
        db::Dataset table(connection, QStringLiteral("QueryDocumentPrintTable"));
        const DatasetSource source(openByNumber(table, block.table->sql, number));
        for (int row = 0; row < source.rowCount(); ++row) {
            std::vector<QVariant>& values = rows.emplace_back();
            for (const ListColumn& c : block.table->columns)
                values.push_back(source.value(row, c.field));
        }
    }
    const Report report = documentReport(decl, data);
    // Without a lines select the report runs over an empty source, and printWhenEmpty still prints
    // it.
    if (decl.linesSql.isEmpty())
        return layoutReport(report, MemorySource(QStringList()));
    db::Dataset lines(connection, QStringLiteral("QueryDocumentPrintLines"));
    // The lines dataset is declared here so it outlives layoutReport, which reads through source.
    const DatasetSource source(openByNumber(lines, decl.linesSql, number));
    return layoutReport(report, source);
}

void registerDocumentPrintCommand(const DocumentPrintDecl& decl)
{
    // decl is captured by copy, so the registered command does not depend on the caller's
    // declaration; the command has no options of its own and ignores its args.
    registerDocumentCommand({decl.command, decl.summary, {},
                             [decl](db::Connection& connection, int number, const CommandArgs&) {
                                 return documentPrintPages(connection, decl, number);
                             }});
}

} // namespace reports
