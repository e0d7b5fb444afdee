#pragma once

// A period list declared rather than laid out by hand: a title, the period or the date and the
// chosen party in the header, columns, sums, an optional group, "Page n" at the foot, over one
// select. The declaration is turned into a Report of the band engine; the same declaration gives
// the `talvo-admin report NAME` command (registerListReportCommand) and, through the program's
// declareListReport (list_report_action.h), the ribbon or menu action that asks for the period
// and previews the report.
//
//     ListReportDecl d;
//     d.command = "echeances-camions";  d.action = "EtatGlobalEcheances";
//     d.title = "Etat des Echéances Camions";
//     d.sql = "select * from camion where dateassurance between :du and :au order by matricule";
//     d.columns = {{.heading = "Camion", .field = "MATRICULE", .width = 40},
//                  {.heading = "Date Assurance", .field = "DATEASSURANCE", .align = Qt::AlignHCenter}};
//     d.sums = {{.caption = "Total", .column = "MONTANT"}};     // under the column of that field
//     declareListReport(d);                                       // list_report_action.h
//
// Parameters the select binds: :du and :au for a period, :le for a situation at one date, and
// each filter under its option name. Dates are bound as dates.

#include "page_model.h"
#include "report.h"
#include "report_commands.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace reports {

struct ListColumn {
    QString heading = {};
    QString field = {};  // a column of the select ...
    Expr value = {};     // ... or, when given, an expression over the row
    QString mask = {};   // numbers: "# ##0.000"; dates print as dd/MM/yyyy without one
    double width = 0;    // millimetres; columns without a width share what the others leave
    Qt::Alignment align = Qt::AlignLeft;
};

// Sums are kept in whole millimes by the engine. Sums sharing a caption print on one line, each
// under its column.
struct ListSum {
    QString caption = {}; // "Total TTC"
    QString column = {};  // the field (or heading) of the column it prints under
    Expr value = {};      // default: that column's value
};

// A choice that narrows the rows: --client N on the command line, a picker in the program.
struct ListFilter {
    QString option = {};    // "client": --client, bound as :client
    OptionKind kind = OptionKind::Integer;
    bool required = false;
    QString valueName = QStringLiteral("N");
    QString condition = {}; // put in the select's /*filters*/ marker when given: "and b.client = :client"
    QString label = {};     // printed in the header before the name: "Client:"; empty: not printed
    QString nameSql = {};   // reads the printed name from :code; no row: the filter's code is refused
    QString unknown = {};   // the refusal, %1 the code: "client inconnu : %1"
};

// Rows come ordered on the group's field by the select; a group starts when it changes.
struct ListGroup {
    QString field = {};
    QString caption = {};     // the group's header: caption, then the field's value
    QString sumsCaption = {}; // the group's footer: replaces the sums' caption, or comes before each of several
};

enum class ListDates { Period, Situation, None };

struct ListReportDecl {
    QString command;   // talvo-admin report NAME
    QString summary;   // one French line for the usage
    QString action;    // the screen key of the ribbon/menu action ("EtatGlobalEcheances"); empty: none
    QString title;
    ListDates dates = ListDates::Period; // Period: --from/--to, "Du : … Au : …"; Situation: --date, "Situation du: …"
    std::vector<ListFilter> filters;
    QString sql;
    std::vector<ListColumn> columns;
    std::vector<ListSum> sums;
    std::optional<ListGroup> group;
    bool landscape = false;
};

// What one run of the report prints.
struct ListReportArgs {
    QDate du, au;                   // the period; du alone for a situation
    QMap<QString, QVariant> values; // the filters given, by option name
    QMap<QString, QString> names;   // their printed names; read by listReportPages when missing
};

// Columns laid across a width, as the lists and the one-document prints (document_print.h) lay
// their lines: a column without a width shares what the others leave.
struct PlacedColumn {
    const ListColumn* column;
    double x;
    double width;
};
std::vector<PlacedColumn> placeColumns(const std::vector<ListColumn>& columns, double width, double x = 0);
// The headings at y, bold, wrapped in their widths; the height they take (8 mm at least).
double addColumnHeadings(Band& band, const std::vector<PlacedColumn>& placed, double y, bool framed = true);
// One cell per column at y, each its field or expression through its mask.
void addColumnCells(Band& band, const std::vector<PlacedColumn>& placed, double y, double height);

// The form of the report for these arguments.
Report listReport(const ListReportDecl& decl, const ListReportArgs& args);
// The select with the conditions of the filters given.
QString listReportSql(const ListReportDecl& decl, const ListReportArgs& args);
// Reads the names of the filters, the rows, and lays the pages out. A filter whose code names
// nothing throws CommandError.
PageModel listReportPages(db::Connection& connection, const ListReportDecl& decl, ListReportArgs args);

// The command-line options of the declaration, and the arguments they give.
QList<CommandOption> listReportOptions(const ListReportDecl& decl);
ListReportArgs listReportArgs(const ListReportDecl& decl, const CommandArgs& args);
// talvo-admin report DATABASE <decl.command> [options] --out FILE
void registerListReportCommand(const ListReportDecl& decl);

} // namespace reports
