#pragma once

#include "db/column.h"

#include <QFontMetrics>
#include <QList>
#include <QString>
#include <vector>

// What a grid column will show: its title and the field under it.
struct ColumnText {
    QString title;
    db::FieldType type = db::FieldType::String;
    int size = 0; // characters a text field holds, 0 when unknown
    QString field;
};

struct ColumnPlan {
    std::vector<int> widths;   // pixels
    std::vector<int> minimums; // what the title, or a few characters, need: a grid too narrow shrinks to these
    int stretched = -1;      // the widest text column, which takes the room left; -1: none
};

// Each column as wide as its field's length and its title need, within bounds, so that a short
// field does not take the room of a long one.
ColumnPlan planColumns(const QList<ColumnText>& columns, const QFontMetrics& cells, const QFontMetrics& titles);

// The widths the user set, per screen and column, kept in the user's settings between sessions.
// 0 when none was set.
int savedColumnWidth(const QString& screen, const QString& field);
void saveColumnWidth(const QString& screen, const QString& field, int width);
