// Included in every test file: failed expectations print a QString as its text and a QStringList
// as its texts, not as the bytes of an object.
#pragma once

#if defined(__cplusplus) && __has_include(<QString>)
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Every element, however many: gtest's own container printer stops after 32.
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '{';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        *out << (i ? ", " : "");
        PrintTo(texts[i], out);
    }
    *out << '}';
}
#endif
