#pragma once

// Typing into a payment's instrument lines, for the client and supplier payment screen tests.
#include "line_grid.h"
#include "screen_fixture.h"

#include <QStringList>

namespace line_keys {

// Each value typed (an empty one skipped) then Enter: one cell after the other along the line.
inline void typeLine(const QStringList& values)
{
    for (const QString& v : values) {
        if (!v.isEmpty())
            type(v);
        key(Qt::Key_Return);
    }
}

inline int column(LineGrid* grid, const char* field)
{
    const auto& columns = grid->datasetModel()->columns();
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].field == QLatin1String(field))
            return c;
    return -1;
}

// The field of the cell the cursor is on.
inline QString currentField(LineGrid* grid)
{
    return grid->datasetModel()->columns().value(grid->currentIndex().column()).field;
}

} // namespace line_keys
