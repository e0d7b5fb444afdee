#include "format/mask.h"

#include <gtest/gtest.h>

using format::formatMask;

// "# ##0.000" and "#,##0.000" print alike: a non-breaking space between thousands, a point
// before the decimals, as the French reader of the documents expects.
TEST(Mask, FormatsAsTheReportsWriteNumbers)
{
    const struct {
        double value;
        const char* mask;
        const char* text;
    } cases[] = {
        {1234567.891, "# ##0.000", "1\u00a0234\u00a0567.891"},
        {0, "# ##0.000", "0.000"},
        {999.9995, "# ##0.000", "1\u00a0000.000"},
        {999.9996, "# ##0.000", "1\u00a0000.000"},
        {1.005, "# ##0.000", "1.005"},
        {1.0005, "# ##0.000", "1.001"},
        {2.0005, "# ##0.000", "2.001"},  // halves away from zero on the decimal value
        {-1234.5, "# ##0.000", "-1\u00a0234.500"},
        {-0.0001, "# ##0.000", "0.000"}, // no "-0.000"
        {1234567.891, "#,##0.000", "1\u00a0234\u00a0567.891"},
        {1234.5, "#,##0.000", "1\u00a0234.500"},
        {1234.5, "#,###,##0.000", "1\u00a0234.500"},
        {12.345, "#0.00", "12.35"},
        {1234.5, "#0.00", "1234.50"},
        {2.5, "0", "3"},
        {41.6, "0", "42"},
        {1234.5, "0", "1235"},
        {0.5, "# ##.000", ".500"},
        {1234.5, "# ##.000", "1\u00a0234.500"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatMask(c.value, QString::fromLatin1(c.mask)), QString::fromUtf8(c.text))
            << c.value << " " << c.mask;
}

TEST(Mask, SpreadsheetFormats)
{
    EXPECT_EQ(format::sheetFormat("# ##0.000"), "#,##0.000");
    EXPECT_EQ(format::sheetFormat("#,##0.000"), "#,##0.000");
    EXPECT_EQ(format::sheetFormat("#0.00"), "#0.00");
}
