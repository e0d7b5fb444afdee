#include "search_sql.h"

#include "db/sql_params.h"

// Stored texts are in mixed case while most search boxes type in capitals: both sides are
// compared in capitals (the server's upper case knows the accented letters). A "%" or "_" typed
// is looked for as itself, not as a wildcard.
QString prefixCondition(const QString& column, const QString& text)
{
    QString pattern = text;
    const bool special = pattern.contains(u'%') || pattern.contains(u'_') || pattern.contains(u'\\');
    if (special) {
        pattern.replace(u'\\', QStringLiteral("\\\\"));
        pattern.replace(u'%', QStringLiteral("\\%"));
        pattern.replace(u'_', QStringLiteral("\\_"));
    }
    return QStringLiteral("upper(%1) LIKE upper(%2)%3")
        .arg(column, db::quoted(pattern + u'%'), special ? QStringLiteral(" ESCAPE '\\'") : QString());
}

QString titleSortSql(const QString& table, const QString& field, bool descending)
{
    return QStringLiteral("select * from %1 Order by %2%3").arg(table, field, descending ? QStringLiteral(" DESC") : QString());
}

QString listSearchSql(const QString& table, const QList<SearchEntry>& entries, const QString& label,
                      const QString& text)
{
    for (const SearchEntry& e : entries) {
        if (e.label != label)
            continue;
        const QString order = e.order.isEmpty() ? e.column + QStringLiteral(" DESC") : e.order;
        QString sql = QStringLiteral("select * from ") + table;
        if (!text.isEmpty())
            sql += QStringLiteral(" Where ") + prefixCondition(e.column, text);
        return sql + QStringLiteral(" Order by ") + order;
    }
    return {};
}

QString pickerFilterSql(const QString& table, const QStringList& boxColumns, const QStringList& boxTexts,
                        const QString& orderDescColumn)
{
    QStringList conditions;
    for (qsizetype i = 0; i < boxColumns.size() && i < boxTexts.size(); ++i)
        if (!boxTexts[i].isEmpty())
            conditions << prefixCondition(boxColumns[i], boxTexts[i]);
    QString sql = QStringLiteral("select * from ") + table + u' ';
    if (!conditions.isEmpty())
        sql += QStringLiteral("where ") + conditions.join(QStringLiteral(" and "));
    if (!orderDescColumn.isEmpty())
        sql += QStringLiteral(" Order by ") + orderDescColumn + QStringLiteral(" DESC");
    return sql;
}
