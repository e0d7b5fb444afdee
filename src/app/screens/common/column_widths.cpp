/*
 * Turns each grid column's field type, size and title into three things: a pixel width, a minimum
 * it may shrink to, and the one text column allowed to stretch. Text is measured in capitals and
 * numbers in digits. It also reads and writes the widths a user set, under a settings key made of
 * the screen name and the upper-cased field name.
 */
#include "column_widths.h"

#include "user_preferences.h"

#include <algorithm>

namespace {

constexpr int shortestText = 4;  // characters
constexpr int longestText = 40;  // a longer field is read in its edit screen
constexpr int padding = 14;      // pixels around the text of a cell or a title

int characters(const ColumnText& c)
{
    using db::FieldType;
    switch (c.type) {
    case FieldType::Integer:
        return 8;
    case FieldType::Float:
        return 14;
    case FieldType::Date:
        return 10;
    case FieldType::Time:
        return 8;
    case FieldType::Boolean:
        return 3;
    case FieldType::Memo:
    case FieldType::Blob:
        return longestText;
    case FieldType::String:
        break;
    }
    // A text field's size in characters, or 30 when unknown, is kept between 4 and 40: a
    // 60-character field counts as 40 and a 2-character code as 4.
    return std::clamp(c.size > 0 ? c.size : 30, shortestText, longestText);
}

bool isText(const ColumnText& c)
{
    return c.type == db::FieldType::String || c.type == db::FieldType::Memo;
}

} // namespace

ColumnPlan planColumns(const QList<ColumnText>& columns, const QFontMetrics& cells, const QFontMetrics& titles)
{
    // Stored texts are mostly in capitals, wider than the font's average letter.
    const double letter = cells.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 26.0;
    const double digit = cells.horizontalAdvance(QStringLiteral("0123456789")) / 10.0;
    // Every column is capped at 40 average capitals plus padding, however long its title.
    const int widest = int(longestText * letter) + padding;
    ColumnPlan plan;
    int stretchedChars = 0;
    for (int i = 0; i < int(columns.size()); ++i) {
        const ColumnText& c = columns[i];
        const int n = characters(c);
        // With a letter 10 pixels wide, a 20-character text needs 214 pixels; a title 80 pixels
        // wide asks for 108; the column takes the larger, 214, kept between 42 and the cap.
        const int cell = int(n * (isText(c) ? letter : digit)) + padding;
        const int title = std::min(titles.horizontalAdvance(c.title) + 2 * padding, widest);
        const int width = std::clamp(std::max(cell, title), 3 * padding, widest);
        plan.widths.push_back(width);
        const int someText = int(std::min(n, 12) * (isText(c) ? letter : digit)) + padding;
        // A text column may shrink to the larger of its title and 12 characters, but never past
        // its own width; in the example that is max(108, 134) = 134. Other columns never shrink.
        plan.minimums.push_back(isText(c) ? std::min(width, std::max(title, someText)) : width);
        // Only a strictly longer text column replaces the stretched one, so among equals the first
        // is kept.
        if (isText(c) && n > stretchedChars) {
            stretchedChars = n;
            plan.stretched = i;
        }
    }
    return plan;
}

int savedColumnWidth(const QString& screen, const QString& field)
{
    // The field name is upper-cased in the key, so different spellings of one column share a
    // setting; 0 is returned when nothing was stored.
    return userPreference(QStringLiteral("Colonnes/%1.%2").arg(screen, field.toUpper()), 0).toInt();
}

void saveColumnWidth(const QString& screen, const QString& field, int width)
{
    setUserPreference(QStringLiteral("Colonnes/%1.%2").arg(screen, field.toUpper()), width);
}
