#include "picked_row.h"

#include "db/dataset.h"

PickedRow pickedRow(const db::Dataset& rows, const QString& codeColumn, const QString& labelColumn)
{
    PickedRow p;
    for (int i = 0; i < rows.fieldCount(); ++i)
        p.values.insert(rows.field(i).name().toUpper(), rows.field(i).value());
    p.code = codeColumn.isEmpty() ? QString() : rows.field(codeColumn).asString();
    p.label = labelColumn.isEmpty() ? QString() : rows.field(labelColumn).asString();
    return p;
}
