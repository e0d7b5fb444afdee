/*
 * Turns a dataset's current row into a PickedRow, and finds a table row by a typed code with a
 * one-off query.
 */
#include "picked_row.h"

#include "db/dataset.h"

PickedRow pickedRow(const db::Dataset& rows, const QString& codeColumn, const QString& labelColumn)
{
    PickedRow p;
    // Keys are upper-cased to match PickedRow::value; when two fields differ only in case, the
    // last one wins.
    for (int i = 0; i < rows.fieldCount(); ++i)
        p.values.insert(rows.field(i).name().toUpper(), rows.field(i).value());
    // An empty column name gives an empty code or label, with no field lookup.
    p.code = codeColumn.isEmpty() ? QString() : rows.field(codeColumn).asString();
    p.label = labelColumn.isEmpty() ? QString() : rows.field(labelColumn).asString();
    return p;
}

std::optional<PickedRow> findByCode(db::Connection& connection, const QString& table, const QString& codeColumn,
                                    const QString& labelColumn, const QString& typed)
{
    // For example, " ab12 " is searched as AB12 and compared with upper() of the column.
    const QString key = typed.trimmed().toUpper();
    if (key.isEmpty())
        return std::nullopt;
    db::Dataset q(connection, QStringLiteral("Query") + table);
    // The table and code column go into the statement text, and only the code is a bound
    // parameter. When several rows match, the current row after open is returned.
    q.setSql(QStringLiteral("select * from %1 where upper(%2) = :code").arg(table, codeColumn));
    q.setParam(QStringLiteral("code"), key);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return pickedRow(q, codeColumn, labelColumn);
}
