/*
 * Reads a table's columns and primary key from the Firebird system tables, and caches the result.
 * readTableInfo runs two selects: one lists the fields in position order, with their character
 * length, a not-null flag taken from the column or else its domain, and whether each is computed;
 * the other lists the primary key's index segments in order. tableInfo keys a static cache by the
 * connection's generation and the upper-cased table name.
 */
#include "table_info.h"

#include "error.h"
#include "connection.h"
#include "statement.h"

#include <QHash>

namespace db {

const TableColumn* TableInfo::column(const QString& columnName) const
{
    // Compared case-insensitively; the result points into columns, or is null when no column
    // matches.
    for (const TableColumn& c : columns)
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

TableInfo readTableInfo(Connection& connection, const QString& table)
{
    TableInfo info;
    // The system tables hold unquoted names in upper case, so "  clients " is looked up as
    // "CLIENTS".
    info.name = table.trimmed().toUpper();

    Statement cols(connection, QStringLiteral(
        "select trim(rf.rdb$field_name), coalesce(f.rdb$character_length, 0), "
        "coalesce(rf.rdb$null_flag, f.rdb$null_flag, 0), "
        "case when f.rdb$computed_blr is null then 0 else 1 end "
        "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
        "where rf.rdb$relation_name = :t order by rf.rdb$field_position"));
    // Position 0 is the single ":t".
    cols.setParam(0, info.name);
    cols.open();
    while (cols.next()) {
        TableColumn c;
        c.name = cols.value(0).toString();
        c.charLength = cols.value(1).toInt();
        c.notNull = cols.value(2).toInt() != 0;
        c.computed = cols.value(3).toInt() != 0;
        info.columns.push_back(c);
    }
    // A table with no field rows is taken as absent.
    if (info.columns.empty())
        throw Error(QStringLiteral("La table %1 n'existe pas dans la base.").arg(info.name));

    Statement key(connection, QStringLiteral(
        "select trim(s.rdb$field_name) from rdb$relation_constraints c "
        "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
        "where c.rdb$relation_name = :t and c.rdb$constraint_type = 'PRIMARY KEY' "
        "order by s.rdb$field_position"));
    key.setParam(0, info.name);
    key.open();
    while (key.next())
        info.key << key.value(0).toString();
    return info;
}

const TableInfo& tableInfo(Connection& connection, const QString& table)
{
    static QHash<QString, TableInfo> cache;
    // Generation 3 and "clients" give the key "3/CLIENTS"; once the generation changes, the same
    // table is read again, and older entries stay in the cache.
    const QString key = QStringLiteral("%1/%2").arg(connection.generation()).arg(table.trimmed().toUpper());
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, readTableInfo(connection, table));
    return *it;
}

} // namespace db
