#pragma once

// One printed document read by its number, declared rather than laid out by hand: a heading, a
// header of labelled fields read from the document's own row, its lines as a table, then blocks
// of label/value pairs and small tables. The header comes from the document's row alone, so a
// document without lines still prints its header and its blocks. One declaration gives the
// command `talvo-admin <command> DATABASE N --out FILE` (registerDocumentPrintCommand) and,
// through the program's document_print_action.h, the "Visualiser" and "Imprimer" of its screens.
//
//     DocumentPrintDecl d;
//     d.command = "visite-materiel";  d.title = "Visite Matériel";
//     d.heading = "Visite Matériel N° %1";            // %1: the document's number
//     d.headerSql = "select * from visitemateriel where numero = :numero";
//     d.unknown = "visite inconnue : %1";
//     d.header = {{.label = "Date :", .field = "DATELE"}, {.label = "Camion:", .field = "CAMION"}};
//     d.linesSql = "select * from visitematerieldetail where numero = :numero order by lg";
//     d.lines = {{.heading = "Type Contrôle", .field = "TYPECONTROLE"}, {.heading = "Observations", ...}};
//     d.blocks = {{.pairs = {{.label = "Total:", .sum = col("MONTANT"), .mask = "# ##0.000"}}}};
//     declareDocumentPrint(d);                             // document_print_action.h
//
// The selects bind :numero. Header fields and block pairs read the document's row through
// field() (or docField(name) in an expression); a pair's sum runs over the lines, in millimes,
// a null counting 0.

#include "list_report.h"

#include <optional>
#include <vector>

namespace reports {

// One labelled value: of the header, or of a block.
struct DocPrintField {
    QString label = {};
    QString field = {};  // a column of the document's row ...
    Expr value = {};     // ... or an expression; the row's columns are docField(name)
    Expr sum = {};       // ... or the sum of this over the lines (a block's pair)
    QString mask = {};   // numbers; none: the shortest decimal
    int span = 1;        // header: the header's columns it covers
};

// A small table of a block: the rows of its own select, an optional total under one column.
struct DocPrintTable {
    QString sql;                      // binds :numero
    std::vector<ListColumn> columns;  // no heading at all: no heading line
    QString totalCaption = {};        // "Total Dépenses:"; empty: no total
    QString totalColumn = {};         // the field summed, printed under its column
};

// Blocks follow the lines from left to right, in rows.
struct DocPrintBlock {
    QString title = {};                   // bold, above the block; empty: none
    std::optional<DocPrintTable> table = {};
    std::vector<DocPrintField> pairs = {}; // label/value lines, under the table
    double width = 0;                     // millimetres; 0: a share of its row
    bool newRow = false;                  // starts a row of its own, under the blocks before it
};

struct DocumentPrintDecl {
    QString command;   // talvo-admin <command> DATABASE N --out FILE
    QString summary;   // one French line for the usage
    QString title;     // names the preview, the files and the spreadsheet tab
    QString heading;   // printed on every page, centred; %1 the document's number
    QString headerSql; // the document's row, by :numero
    QString unknown;   // the refusal of a number without a row, %1 the number: "rapport journalier inconnu : %1"
    std::vector<DocPrintField> header; // on every page, under the heading, in headerColumns columns
    int headerColumns = 2;
    QString linesSql = {};             // by :numero; empty: a document without lines
    std::vector<ListColumn> lines = {};
    std::vector<DocPrintBlock> blocks = {};
    bool landscape = false;
};

// A column of the document's row, in an expression of a field or a pair.
QVariant docField(const Context& c, const QString& column);
Expr docField(const QString& column);

// Reads the document's row, its lines and its blocks' tables, and lays the pages out. A number
// without a row throws CommandError (decl.unknown).
PageModel documentPrintPages(db::Connection& connection, const DocumentPrintDecl& decl, int number);

// talvo-admin <decl.command> DATABASE N --out FILE
void registerDocumentPrintCommand(const DocumentPrintDecl& decl);

} // namespace reports
