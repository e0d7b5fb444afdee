/*
 * Implements the report-building API. Context answers an expression's questions about the current
 * row, the totals and the parameters, falling back to null, 0 or empty when a pointer is unset or
 * the row is -1. The expression helpers return lambdas that read a Context later, during layout.
 * Band builders append an Element and return it, so setters can be chained on it. Shared helpers
 * format dates, turn stored text into HTML and add the standard ruled footer.
 */
#include "report.h"

#include "row_source.h"

#include <QTextDocument>

namespace reports {

QVariant Context::value(const QString& column) const
{
    // With no source, or with row -1, this gives null, so number() gives 0 and text() an empty
    // string.
    return source_ && row_ >= 0 ? source_->value(row_, column) : QVariant();
}

double Context::number(const QString& column) const
{
    return value(column).toDouble();
}

QString Context::text(const QString& column) const
{
    return value(column).toString();
}

int Context::rowCount() const
{
    return source_ ? source_->rowCount() : 0;
}

double Context::total(const QString& name) const
{
    // A linear scan over the name/value pairs: the first match wins, and an unknown name gives 0.
    if (totals_)
        for (const auto& [n, v] : *totals_)
            if (n == name)
                return v;
    return 0;
}

Expr col(const QString& column)
{
    // The column is captured by value and read only when layout evaluates the expression on its
    // current row.
    return [column](const Context& c) { return c.value(column); };
}

Expr total(const QString& name)
{
    return [name](const Context& c) { return QVariant(c.total(name)); };
}

Expr param(const QString& name)
{
    return [name](const Context& c) { return c.param(name); };
}

Expr constant(const QVariant& value)
{
    return [value](const Context&) { return value; };
}

Element& Element::left()
{
    // Only the horizontal bits are replaced: the default AlignLeft|AlignVCenter becomes
    // AlignRight|AlignVCenter.
    align = (align & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    return *this;
}

Element& Element::right()
{
    align = (align & ~Qt::AlignHorizontal_Mask) | Qt::AlignRight;
    return *this;
}

Element& Element::center()
{
    align = (align & ~Qt::AlignHorizontal_Mask) | Qt::AlignHCenter;
    return *this;
}

Element& Element::top()
{
    align = (align & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
    return *this;
}

Element& Band::add(ElementKind kind, const QRectF& box, Expr value)
{
    Element e;
    e.kind = kind;
    e.box = box;
    e.value = std::move(value);
    elements.push_back(std::move(e));
    // The reference points into the vector and may dangle once another element is added to this
    // band, so finish its chained setters first.
    return elements.back();
}

Element& Band::text(const QRectF& box, const QString& label)
{
    return add(ElementKind::Text, box, constant(label));
}

Element& Band::field(const QRectF& box, Expr value)
{
    return add(ElementKind::Text, box, std::move(value));
}

Element& Band::number(const QRectF& box, Expr value, const QString& mask)
{
    Element& e = add(ElementKind::Text, box, std::move(value));
    e.mask = mask;
    return e.right();
}

Element& Band::richText(const QRectF& box, Expr html)
{
    Element& e = add(ElementKind::RichText, box, std::move(html));
    return e.top();
}

Element& Band::picture(const QRectF& box, Expr picture)
{
    return add(ElementKind::Picture, box, std::move(picture));
}

Element& Band::line(const QPointF& from, const QPointF& to)
{
    // The box may have a negative width or height, since the line runs from topLeft to
    // bottomRight.
    return add(ElementKind::Line, QRectF(from, to), Expr());
}

Element& Band::rect(const QRectF& box)
{
    return add(ElementKind::Rect, box, Expr());
}

Element& Band::pageNumber(const QRectF& box, const QString& prefix)
{
    // Evaluated for each page, so page 3 shows "Page 3" with the default prefix.
    Element& e = field(box, [prefix](const Context& c) { return QVariant(prefix + QString::number(c.page())); });
    e.pageNumber = true;
    return e.noSheet();
}

Group& Report::addGroup(const QString& name, Expr key)
{
    Group g;
    g.name = name;
    g.key = std::move(key);
    groups.push_back(std::move(g));
    return groups.back();
}

void Report::addTotal(const QString& name, Expr value, const QString& resetGroup)
{
    totals.push_back({name, std::move(value), resetGroup});
}

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString storedTextHtml(const QString& text)
{
    // Plain text gets its line breaks kept in the HTML.
    return Qt::mightBeRichText(text) ? text : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

void addRuledPageFooter(Report& r)
{
    // On portrait A4 with 10 mm margins this is 190 mm, so the page number box spans 150 to 190
    // mm.
    const double w = r.page.contentWidth();
    r.pageFooter.height = 8;
    r.pageFooter.line({0, 1}, {w, 1});
    r.pageFooter.pageNumber({w - 40, 2, 40, 6}, QStringLiteral("Page ")).right();
}

} // namespace reports
