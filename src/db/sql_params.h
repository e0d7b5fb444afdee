#pragma once

#include <QString>
#include <QStringList>

namespace db {

// The server only knows positional parameters: ":NAME" becomes "?" and the names are listed in
// order (an empty name for a "?" written as such). Quoted texts and comments are left alone.
struct ParsedSql {
    QString sql;
    QStringList names;
};
ParsedSql parseParameters(const QString& sql);

// The select without its closing ORDER BY, for counting its rows; unchanged when the order is
// followed by ROWS or a lock, or holds a parameter.
QString withoutOrder(const QString& sql);

// A text value written into SQL, quote doubled: for the few places where statements are built.
QString quoted(const QString& text);

} // namespace db
