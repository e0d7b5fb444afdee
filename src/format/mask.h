#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace format {

// Between thousands in every amount the program shows, prints or exports as text: a space that
// never breaks "1 310.000" across two lines.
extern const QChar thousands;

// Numbers as the report masks write them: "# ##0.000" and "#,##0.000" alike give "1 310.000"
// (a non-breaking space between thousands, a point before the decimals), "#0.00", "0",
// "# ##.000" (no zero before the point). Halves are rounded away from zero on the decimal
// value, not its binary approximation.
QString formatMask(double value, const QString& mask);

// A whole number of 10^-decimals units written with the mask (its own decimals win).
QString formatScaled(qint64 scaled, int decimals, const QString& mask);

// The number of decimals a mask writes.
int maskDecimals(const QString& mask);

// value x 10^decimals as a whole number, rounded half away from zero on the shortest decimal
// text that reads back as the same double (so 1.005 is 1.005, 2.0005 gives 2.001 at three
// decimals). Nothing when the value is not finite or does not fit.
std::optional<qint64> roundDecimal(double value, int decimals);

// The same mask as a spreadsheet number format: thousands grouped, shown with the reader's own
// separators.
QString sheetFormat(const QString& mask);

} // namespace format
