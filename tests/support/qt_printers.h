// Included in every test file: failed expectations print a QString as its text and a QStringList
// as its texts, not as the bytes of an object, and a literal compared with them as its text.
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

#if __has_include(<gtest/gtest-printers.h>)
#include <gtest/gtest-printers.h>

// A literal compared with a QString prints as its text as well, not as its address.
namespace testing::internal {
template <>
class FormatForComparison<char*, QString> {
public:
    static std::string Format(const char* value) { return PrintToString(QString::fromUtf8(value)); }
};
template <>
class FormatForComparison<const char*, QString> {
public:
    static std::string Format(const char* value) { return PrintToString(QString::fromUtf8(value)); }
};
} // namespace testing::internal
#endif
#endif
