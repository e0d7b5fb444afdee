#pragma once

#include <QString>

namespace format {

// Numbers as the report masks write them: "# ##0.000" (a space between thousands),
// "#,##0.000" (a comma), "#0.00", "0", "# ##.000" (no zero before the point).
// Halves are rounded away from zero on the decimal value, not its binary approximation.
QString formatMask(double value, const QString& mask);

// The same mask as a spreadsheet number format.
QString sheetFormat(const QString& mask);

} // namespace format
