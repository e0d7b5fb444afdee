#include "search_sql.h"

#include "db/sql_params.h"

// Stored texts are in mixed case while most search boxes type in capitals: both sides are
// compared in capitals (the server's upper case knows the accented letters).
QString prefixCondition(const QString& column, const QString& text)
{
    return QStringLiteral("upper(%1) LIKE upper(%2)").arg(column, db::quoted(text + u'%'));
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
