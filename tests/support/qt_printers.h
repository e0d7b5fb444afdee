// Included in every test file: failed expectations print a QString as its text, not as the
// bytes of an object.
#pragma once

#if defined(__cplusplus) && __has_include(<QString>)
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
#endif
