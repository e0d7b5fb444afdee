#pragma once

#include <QDate>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <deque>
#include <vector>

namespace reports {

class RowSource;

// What an expression sees while the pages are laid out.
class Context {
public:
    QVariant value(const QString& column) const; // the current row
    double number(const QString& column) const;  // 0 for null
    QString text(const QString& column) const;
    int row() const { return row_; }             // -1 when the report has no row
    int rowCount() const;
    bool isLastRow() const { return row_ >= 0 && row_ == rowCount() - 1; }
    int page() const { return page_; }            // from 1
    // True in the page footer of the page that ends the report.
    bool isLastPage() const { return lastPage_; }
    double total(const QString& name) const;
    QVariant param(const QString& name) const { return params_ ? params_->value(name) : QVariant(); }

private:
    friend class Layout;
    const RowSource* source_ = nullptr;
    const QVariantMap* params_ = nullptr;
    const std::vector<std::pair<QString, double>>* totals_ = nullptr;
    int row_ = -1;
    int page_ = 0;
    bool lastPage_ = false;
};

using Expr = std::function<QVariant(const Context&)>;
using Condition = std::function<bool(const Context&)>;

// Expressions for the common cases.
Expr col(const QString& column);
Expr total(const QString& name);
Expr param(const QString& name);
Expr constant(const QVariant& value);

struct Font {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 9; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

enum class ElementKind { Text, Line, Rect, Picture, RichText };

struct Element {
    ElementKind kind = ElementKind::Text;
    QRectF box;  // millimetres from the band's top-left corner; a line runs from topLeft to bottomRight
    Expr value;  // text, number, date, picture (bytes or QImage) or HTML
    QString mask;
    Font font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    bool grow = false;           // the band grows to fit the text
    bool frame = false;
    bool blankWhenZero = false;
    bool inSheet = true;         // carried to the spreadsheet export
    bool pageNumber = false;     // set by Band::pageNumber
    double pen = 0.2;            // millimetres
    Condition printWhen;

    Element& bold(bool on = true) { font.bold = on; return *this; }
    Element& italic(bool on = true) { font.italic = on; return *this; }
    Element& size(double points) { font.size = points; return *this; }
    Element& family(const QString& name) { font.family = name; return *this; }
    Element& left();
    Element& right();
    Element& center();
    Element& top();
    Element& framed(bool on = true) { frame = on; return *this; }
    Element& wrapped() { wrap = true; return *this; }
    Element& growing() { wrap = true; grow = true; return *this; }
    Element& hideZero() { blankWhenZero = true; return *this; }
    Element& noSheet() { inSheet = false; return *this; }
    Element& width(double millimetres) { pen = millimetres; return *this; }
    Element& when(Condition c) { printWhen = std::move(c); return *this; }
};

struct Band {
    double height = 0; // millimetres
    std::vector<Element> elements;
    Condition printWhen;

    bool isEmpty() const { return height <= 0 && elements.empty(); }

    Element& text(const QRectF& box, const QString& label);
    Element& field(const QRectF& box, Expr value);
    Element& number(const QRectF& box, Expr value, const QString& mask);
    Element& richText(const QRectF& box, Expr html);
    Element& picture(const QRectF& box, Expr picture);
    Element& line(const QPointF& from, const QPointF& to);
    Element& rect(const QRectF& box);
    // "Page " and the page number; kept out of the spreadsheet.
    Element& pageNumber(const QRectF& box, const QString& prefix = QStringLiteral("Page "));
    Band& when(Condition c) { printWhen = std::move(c); return *this; }

private:
    Element& add(ElementKind kind, const QRectF& box, Expr value);
};

struct Group {
    QString name;
    Expr key; // a new group starts when the key changes from one row to the next
    Band header;
    Band footer;
    bool newPage = false;
};

// A sum of an amount over the detail rows, kept in whole millimes. It runs over the whole report, or starts again
// at each header of the named group. A detail line sees the sum including its own row.
struct Total {
    QString name;
    Expr value;
    QString resetGroup;
};

struct PageSetup {
    QSizeF paper{210, 297}; // millimetres, portrait measures
    bool landscape = false;
    QMarginsF margins{10, 10, 10, 10};

    static PageSetup a4(bool landscape = false) { return {{210, 297}, landscape, {10, 10, 10, 10}}; }
    static PageSetup letter(bool landscape = false) { return {{215.9, 279.4}, landscape, {10, 10, 10, 10}}; }
    static PageSetup custom(double width, double height) { return {{width, height}, false, {10, 10, 10, 10}}; }
    // As printed, orientation applied.
    QSizeF size() const { return landscape ? paper.transposed() : paper; }
    double contentWidth() const { return size().width() - margins.left() - margins.right(); }
};

// A report form: bands over the rows of one source.
struct Report {
    QString title; // names the files and the spreadsheet tab
    PageSetup page;
    Band titleBand;    // top of the first page
    Band pageHeader;   // top of every page
    Band columnHeader; // under the page header, every page
    std::deque<Group> groups; // outermost first; references stay valid as groups are added
    Band detail;
    Band summary;
    Band pageFooter;   // bottom of every page; its space is kept on every page
    std::vector<Total> totals;
    bool printWhenEmpty = true;
    QVariantMap params; // labels filled by the caller: period, selection, totals

    Group& addGroup(const QString& name, Expr key);
    void addTotal(const QString& name, Expr value, const QString& resetGroup = QString());
};

// A date as every report prints it.
QString dateText(const QDate& date);
// A text column as the edit screens store it, for a rich-text element: rich text as it is, plain
// text with its lines kept.
QString storedTextHtml(const QString& text);
// The footer of most lists: a rule across the page, then "Page n" on the right.
void addRuledPageFooter(Report& r);

} // namespace reports
