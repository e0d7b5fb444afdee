/*
 * Builds the parameterised select statements that list searches and picker filters write into a
 * dataset. prefixCondition and prefixPattern work as a pair: the condition names a parameter, and
 * the pattern is that parameter's escaped value ending in %. listSearchSql uses the one entry
 * whose label matches. pickerFilterSql joins the kept condition with one condition per non-empty
 * box.
 */
#include "search_sql.h"

#include "db/dataset.h"

void SearchStatement::applyTo(db::Dataset& dataset) const
{
    dataset.setSql(sql);
    for (const auto& [name, value] : params)
        dataset.setParam(name, value);
}

// Users type without accents and in any case: the comparison's collation ignores both. The
// concatenation makes a text of any column, so that a number or a date is searched as before;
// the cast gives the parameter room for a whole search box, escapes doubled.
QString prefixCondition(const QString& column, const QString& param)
{
    // The parameter's width is 2 * 100 + 1 = 201: a full box of 100 characters, each doubled by
    // escaping at worst, plus the trailing %.
    return QStringLiteral("(%1 || '') COLLATE UNICODE_CI_AI LIKE cast(:%2 as varchar(%3) character set UTF8) ESCAPE '\\'")
        .arg(column, param)
        .arg(2 * searchTextLimit + 1);
}

QString prefixPattern(const QString& text)
{
    QString pattern = text;
    // Backslashes are escaped first, so the backslashes added for % and _ below are not doubled
    // again: "a_b" becomes "a\_b%".
    pattern.replace(u'\\', QStringLiteral("\\\\"));
    pattern.replace(u'%', QStringLiteral("\\%"));
    pattern.replace(u'_', QStringLiteral("\\_"));
    return pattern + u'%';
}

QString titleSortSql(const QString& table, const QString& field, bool descending)
{
    return QStringLiteral("select * from %1 Order by %2%3").arg(table, field, descending ? QStringLiteral(" DESC") : QString());
}

SearchStatement listSearchSql(const QString& table, const QList<SearchEntry>& entries, const QString& label,
                              const QString& text)
{
    for (const SearchEntry& e : entries) {
        if (e.label != label)
            continue;
        // An entry without its own order sorts by its column descending, for example "CODE DESC".
        const QString order = e.order.isEmpty() ? e.column + QStringLiteral(" DESC") : e.order;
        SearchStatement st{QStringLiteral("select * from ") + table, {}};
        if (!text.isEmpty()) {
            st.sql += QStringLiteral(" Where ") + prefixCondition(e.column, QStringLiteral("S1"));
            st.params.append({QStringLiteral("S1"), prefixPattern(text)});
        }
        st.sql += QStringLiteral(" Order by ") + order;
        return st;
    }
    return {};
}

SearchStatement pickerFilterSql(const QString& table, const QStringList& boxColumns, const QStringList& boxTexts,
                                const QString& orderDescColumn, const QString& kept, const QString& order)
{
    SearchStatement st;
    QStringList conditions;
    if (!kept.isEmpty())
        conditions << u'(' + kept + u')';
    for (qsizetype i = 0; i < boxColumns.size() && i < boxTexts.size(); ++i)
        if (!boxTexts[i].isEmpty()) {
            // Parameters are numbered only for the boxes in use: texts "" and "X" give a single
            // :S1, bound to the second column.
            const QString param = QStringLiteral("S%1").arg(st.params.size() + 1);
            conditions << prefixCondition(boxColumns[i], param);
            st.params.append({param, prefixPattern(boxTexts[i])});
        }
    // The trailing space keeps "where" or "Order by" apart from the table name; with no condition
    // and no order the statement is just "select * from T ".
    st.sql = QStringLiteral("select * from ") + table + u' ';
    if (!conditions.isEmpty())
        st.sql += QStringLiteral("where ") + conditions.join(QStringLiteral(" and "));
    if (!orderDescColumn.isEmpty())
        st.sql += QStringLiteral(" Order by ") + orderDescColumn + QStringLiteral(" DESC");
    else if (!order.isEmpty())
        st.sql += QStringLiteral(" Order by ") + order;
    return st;
}
