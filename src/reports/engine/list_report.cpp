/*
 * Builds band reports from list declarations and runs them against a database. listReport places
 * the columns across the content width and fills the title band with the title, the dates and the
 * given filters' names. It adds the column headings, a single detail line and the totals, named
 * s<i> and, with a group, g<i> reset per group. It also adds the group bands and the summary sums.
 * listReportPages looks up missing filter names, fills the select's filter marker, binds
 * parameters and lays out the pages. The options and args functions map a declaration to
 * command-line options and back.
 */
#include "list_report.h"

#include "dataset_source.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "layout.h"

#include <algorithm>

namespace reports {

namespace {

// Replaced by the given filters' conditions, joined by spaces.
const QString filtersMarker = QStringLiteral("/*filters*/");

using Placed = PlacedColumn;

Expr valueOf(const ListColumn& c)
{
    // An explicit expression takes precedence over the column's field.
    return c.value ? c.value : col(c.field);
}

// Matches the field case-insensitively or the heading exactly, and returns the first match. An
// empty name matches nothing.
const Placed* columnNamed(const std::vector<Placed>& placed, const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    for (const Placed& p : placed)
        if (p.column->field.compare(name, Qt::CaseInsensitive) == 0 || p.column->heading == name)
            return &p;
    return nullptr;
}

Element& addCell(Band& band, const Placed& p, double y, double height, Expr value)
{
    // A column with a mask becomes a number element; one without becomes a plain field.
    Element& e = p.column->mask.isEmpty() ? band.field({p.x, y, p.width, height}, std::move(value))
                                          : band.number({p.x, y, p.width, height}, std::move(value), p.column->mask);
    e.align = p.column->align | Qt::AlignVCenter;
    return e;
}

// The sums, a line for each caption, each sum under its column. Totals are named prefix + index.
// A group's caption takes the place of a single line's, and comes before each of several.
void addSumLines(Band& band, const ListReportDecl& decl, const std::vector<Placed>& placed, double y,
                 const QString& prefix, const QString& groupCaption)
{
    // Captions are kept in order of first appearance, each once.
    QStringList captions;
    for (const ListSum& s : decl.sums)
        if (!captions.contains(s.caption))
            captions << s.caption;
    const auto captionOf = [&](const QString& caption) {
        if (groupCaption.isEmpty())
            return caption;
        // With one caption the group caption replaces it. With captions A and B and group caption
        // G, the lines read "G A" and "G B".
        return captions.size() == 1 ? groupCaption : groupCaption + u' ' + caption;
    };
    for (const QString& caption : captions) {
        double left = -1;
        for (size_t i = 0; i < decl.sums.size(); ++i) {
            const ListSum& s = decl.sums[i];
            // Sums under another caption, or whose column is not found, add nothing to this line.
            const Placed* p = s.caption == caption ? columnNamed(placed, s.column) : nullptr;
            if (!p)
                continue;
            // The total name pairs the prefix with the sum's index in decl.sums, matching the s%1
            // and g%1 totals registered in listReport.
            addCell(band, *p, y, 6, total(prefix + QString::number(i))).bold();
            left = left < 0 ? p->x : std::min(left, p->x);
        }
        // The caption ends 2 mm before the leftmost sum, right-aligned. No caption is printed when
        // no sum was found or when the leftmost one starts at x 0.
        if (left > 0)
            band.text({0, y, left - 2, 6}, captionOf(caption)).bold().right();
        // Each caption takes a 6 mm line, even when none of its sums was found.
        y += 6;
    }
    band.height = y + 1;
}

} // namespace

std::vector<PlacedColumn> placeColumns(const std::vector<ListColumn>& columns, double width, double x)
{
    // Every declared width is added to fixed; only widths of 0 or less count as shared. For
    // example, with width 190 and columns 40, 0 and 0, each shared column gets 75. The 10 mm floor
    // can make the columns wider than width.
    double fixed = 0;
    int shared = 0;
    for (const ListColumn& c : columns) {
        fixed += c.width;
        shared += c.width <= 0 ? 1 : 0;
    }
    const double share = shared ? std::max(10.0, (width - fixed) / shared) : 0;
    std::vector<PlacedColumn> placed;
    for (const ListColumn& c : columns) {
        const double w = c.width > 0 ? c.width : share;
        placed.push_back({&c, x, w});
        x += w;
    }
    return placed;
}

double addColumnHeadings(Band& band, const std::vector<PlacedColumn>& placed, double y, bool framed)
{
    // A heading wider than its column takes more lines; the frames keep one height.
    Font headingFont;
    headingFont.bold = true;
    double height = 8;
    for (const PlacedColumn& p : placed)
        height = std::max(height, measureText(p.column->heading, headingFont, p.width - 1, false) + 2);
    for (const PlacedColumn& p : placed) {
        Element& e = band.text({p.x, y, p.width, height}, p.column->heading).bold().framed(framed).wrapped();
        e.align = p.column->align | Qt::AlignVCenter;
    }
    // The band height only grows, so cells already in the band keep their room.
    band.height = std::max(band.height, y + height);
    return height;
}

void addColumnCells(Band& band, const std::vector<PlacedColumn>& placed, double y, double height)
{
    for (const PlacedColumn& p : placed)
        addCell(band, p, y, height, valueOf(*p.column));
    band.height = std::max(band.height, y + height);
}

Report listReport(const ListReportDecl& decl, const ListReportArgs& args)
{
    Report r;
    r.title = decl.title;
    r.page = PageSetup::a4(decl.landscape);
    // An empty selection still prints a page with the title and headings.
    r.printWhenEmpty = true;
    const double w = r.page.contentWidth();
    const std::vector<Placed> placed = placeColumns(decl.columns, w);

    Band& head = r.titleBand;
    head.text({0, 0, w, 9}, decl.title).size(14).bold().center();
    // Header lines start 12 mm down, under the 9 mm title, and each takes 7 mm.
    double y = 12;
    if (decl.dates == ListDates::Period) {
        head.text({0, y, 12, 6}, QStringLiteral("Du : ")).bold();
        head.text({12, y, 28, 6}, dateText(args.du));
        head.text({44, y, 12, 6}, QStringLiteral("Au : ")).bold();
        head.text({56, y, 28, 6}, dateText(args.au));
        y += 7;
    } else if (decl.dates == ListDates::Situation) {
        head.text({0, y, 28, 6}, QStringLiteral("Situation du: ")).bold();
        head.text({28, y, 28, 6}, dateText(args.du));
        y += 7;
    }
    for (const ListFilter& f : decl.filters) {
        if (f.label.isEmpty() || !args.values.contains(f.option))
            continue;
        head.text({0, y, 24, 6}, f.label).bold();
        // The printed name falls back to the filter's value as text when no name is known.
        head.text({24, y, w - 24, 6}, args.names.value(f.option, args.values.value(f.option).toString()));
        y += 7;
    }
    head.height = y + 2;

    addColumnHeadings(r.columnHeader, placed, 0);
    addColumnCells(r.detail, placed, 0, 6);

    for (size_t i = 0; i < decl.sums.size(); ++i) {
        const ListSum& s = decl.sums[i];
        const Placed* p = columnNamed(placed, s.column);
        // The sum's own expression wins, then its column's value; when neither is available it
        // sums the constant 0.
        const Expr value = s.value ? s.value : p ? valueOf(*p->column) : constant(0);
        r.addTotal(QStringLiteral("s%1").arg(i), value);
        if (decl.group)
            r.addTotal(QStringLiteral("g%1").arg(i), value, QStringLiteral("g"));
    }

    if (decl.group) {
        Group& g = r.addGroup(QStringLiteral("g"), col(decl.group->field));
        g.header.height = 7;
        g.header.field({0, 1, w, 6}, [caption = decl.group->caption, field = decl.group->field](const Context& c) {
            const QVariant v = c.value(field);
            const bool day = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
            // Dates print through dateText; other values print trimmed, after the caption.
            return QVariant(caption + (day ? dateText(v.toDate()) : v.toString().trimmed()));
        }).bold();
        if (!decl.sums.empty())
            addSumLines(g.footer, decl, placed, 0, QStringLiteral("g"), decl.group->sumsCaption);
    }
    if (!decl.sums.empty()) {
        // The rule above the summary is left out of the spreadsheet.
        r.summary.line({0, 1}, {w, 1}).noSheet();
        addSumLines(r.summary, decl, placed, 2, QStringLiteral("s"), QString());
    }
    addRuledPageFooter(r);
    return r;
}

QString listReportSql(const ListReportDecl& decl, const ListReportArgs& args)
{
    QStringList conditions;
    for (const ListFilter& f : decl.filters)
        if (args.values.contains(f.option) && !f.condition.isEmpty())
            conditions << f.condition;
    // Replacing on a copy leaves decl.sql untouched. Without the marker the select is used as
    // written.
    QString sql = decl.sql;
    return sql.replace(filtersMarker, conditions.join(u' '));
}

PageModel listReportPages(db::Connection& connection, const ListReportDecl& decl, ListReportArgs args)
{
    for (const ListFilter& f : decl.filters) {
        // A name is looked up only for a given filter that has nameSql and no name supplied yet.
        if (!args.values.contains(f.option) || f.nameSql.isEmpty() || args.names.contains(f.option))
            continue;
        db::Dataset name(connection, QStringLiteral("QueryListReportName"));
        name.setSql(f.nameSql);
        name.setParam(QStringLiteral("code"), args.values.value(f.option));
        name.open();
        if (name.isEmpty())
            throw CommandError(f.unknown.arg(args.values.value(f.option).toString()));
        // The name is the first field of the row read.
        args.names.insert(f.option, name.field(0).value().toString());
    }
    db::Dataset rows(connection, QStringLiteral("QueryListReport"));
    rows.setSql(listReportSql(decl, args));
    if (decl.dates == ListDates::Period) {
        rows.setParam(QStringLiteral("du"), args.du);
        rows.setParam(QStringLiteral("au"), args.au);
    } else if (decl.dates == ListDates::Situation) {
        // A situation binds its single date as :le.
        rows.setParam(QStringLiteral("le"), args.du);
    }
    for (const ListFilter& f : decl.filters)
        if (args.values.contains(f.option))
            rows.setParam(f.option, args.values.value(f.option));
    rows.open();
    const DatasetSource source(rows);
    // The dataset stays open while the layout reads rows through source, and is closed only after.
    PageModel pages = layoutReport(listReport(decl, args), source);
    rows.close();
    return pages;
}

QList<CommandOption> listReportOptions(const ListReportDecl& decl)
{
    QList<CommandOption> options;
    if (decl.dates == ListDates::Period) {
        options.append({QStringLiteral("from"), OptionKind::Date, true, QStringLiteral("DATE")});
        options.append({QStringLiteral("to"), OptionKind::Date, true, QStringLiteral("DATE")});
    } else if (decl.dates == ListDates::Situation) {
        // The situation date is optional; listReportArgs defaults it to today.
        options.append({QStringLiteral("date"), OptionKind::Date, false, QStringLiteral("DATE")});
    }
    for (const ListFilter& f : decl.filters)
        options.append({f.option, f.kind, f.required, f.valueName});
    return options;
}

ListReportArgs listReportArgs(const ListReportDecl& decl, const CommandArgs& args)
{
    ListReportArgs a;
    if (decl.dates == ListDates::Period) {
        a.du = args.date(QStringLiteral("from"));
        a.au = args.date(QStringLiteral("to"));
    } else if (decl.dates == ListDates::Situation) {
        a.du = args.has(QStringLiteral("date")) ? args.date(QStringLiteral("date")) : QDate::currentDate();
    }
    for (const ListFilter& f : decl.filters) {
        if (!args.has(f.option))
            continue;
        // The value's type follows the option kind: integer, date, or text otherwise.
        a.values.insert(f.option, f.kind == OptionKind::Integer ? QVariant(args.integer(f.option))
                                  : f.kind == OptionKind::Date  ? QVariant(args.date(f.option))
                                                                : QVariant(args.text(f.option)));
    }
    return a;
}

void registerListReportCommand(const ListReportDecl& decl)
{
    // decl is captured by copy, so the command keeps its own declaration.
    registerReportCommand({decl.command, decl.summary, listReportOptions(decl),
                           [decl](db::Connection& connection, const CommandArgs& args) {
                               return listReportPages(connection, decl, listReportArgs(decl, args));
                           }});
}

} // namespace reports
