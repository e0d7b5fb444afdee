/*
 * Checks a money amount kept as a whole count of thousandths in a qint64. fromDouble rounds the
 * decimal value half away from zero and refuses non-finite or too large input, while fromAmount
 * falls back to zero. Sums stay exact where doubles drift, and rounded() and format() round halves
 * away from zero. parse() takes amounts typed with either decimal mark, grouping, a Unicode minus
 * or an exponent.
 */
#include "money/millimes.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using money::Millimes;

// 122.99999999 gives 122999.99999 millimes, rounded to 123000, and -0.0004 gives -0.4, rounded to
// 0. 1e14 gives 1e17 millimes and is accepted, yet 1e15 is refused below although 1e18 would still
// fit in a qint64.
TEST(Millimes, FromDoubleRoundsHalvesAwayFromZeroOnTheDecimalValue)
{
    const struct {
        double amount;
        qint64 millimes;
    } cases[] = {
        {0, 0},
        {1.005, 1005},           // not 1004 from 1.00499999...
        {2.0005, 2001},          // a half goes up
        {-2.0005, -2001},        // and down below zero
        {1.0004999, 1000},
        {0.1 + 0.2, 300},        // 0.30000000000000004
        {122.99999999, 123000},
        {999999999.999, 999999999999},
        {1234.5, 1234500},
        {-0.0004, 0},
        {1e14, 100000000000000000},
    };
    for (const auto& c : cases) {
        const auto m = Millimes::fromDouble(c.amount);
        ASSERT_TRUE(m.has_value()) << c.amount;
        EXPECT_EQ(m->millimes(), c.millimes) << c.amount;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {nan, inf, -inf, 1e15, -1e300})
        EXPECT_FALSE(Millimes::fromDouble(bad).has_value()) << bad;
    EXPECT_EQ(Millimes::fromAmount(nan), Millimes());
}

TEST(Millimes, SumsAreExactWhereDoublesDrift)
{
    Millimes sum;
    double drifting = 0;
    for (int i = 0; i < 10000; ++i) {
        // Each 0.1 adds exactly 100 millimes, so 10000 of them make 1000000.
        sum += Millimes::fromAmount(0.1);
        drifting += 0.1;
    }
    EXPECT_EQ(sum, Millimes::of(1000000));
    EXPECT_NE(drifting, 1000.0); // what the type is for
    EXPECT_EQ(Millimes::of(5) - Millimes::of(8), -Millimes::of(3));
    EXPECT_LT(Millimes::of(-1), Millimes());
    EXPECT_EQ(Millimes::of(1234567).units(), 1234);
    EXPECT_EQ(Millimes::of(1234567).fraction(), 567);
    // units() truncates toward zero, so -1500 (that is, -1.5) gives -1, not -2.
    EXPECT_EQ(Millimes::of(-1500).units(), -1);
    // 0.335 becomes 335 millimes and 3 × 335 = 1005; 12.5 becomes 12500 and 3 × 12500 = 37500.
    EXPECT_EQ(Millimes::fromAmount(0.335).times(3), Millimes::of(1005));
    EXPECT_EQ(Millimes::fromAmount(12.5).times(3), Millimes::of(37500));
}

// Two decimals means steps of 10 millimes and none means steps of 1000. 1234565 is a half step and
// goes to 1234570, -1234500 goes away from zero to -1235000, and -4 is under half a step, so it
// becomes 0.
TEST(Millimes, RoundsToFewerDecimals)
{
    const struct {
        qint64 millimes;
        int decimals;
        qint64 rounded;
    } cases[] = {
        {1234567, 3, 1234567}, {1234567, 2, 1234570}, {1234565, 2, 1234570}, {1234564, 2, 1234560},
        {1234500, 0, 1235000}, {1234499, 0, 1234000}, {-1234500, 0, -1235000}, {-1234565, 2, -1234570},
        {-4, 2, 0},            {5, 2, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Millimes::of(c.millimes).rounded(c.decimals).millimes(), c.rounded)
            << c.millimes << " to " << c.decimals;
}

// A no-break space groups thousands under both the spaced mask and the comma mask. With no 0
// before the point the units are left out, as in ".500". A fourth decimal pads with a zero, and
// "0" rounds 2500, that is 2.5, up to "3".
TEST(Millimes, FormatsWithTheReportMasks)
{
    const struct {
        qint64 millimes;
        const char* mask;
        const char* text;
    } cases[] = {
        {1234500, "# ##0.000", "1\u00a0234.500"},
        {0, "# ##0.000", "0.000"},
        {-1234500, "# ##0.000", "-1\u00a0234.500"},
        {1234567891, "#,##0.000", "1\u00a0234\u00a0567.891"},
        {12345, "#0.00", "12.35"},   // halves away from zero
        {-12345, "#0.00", "-12.35"},
        {-4, "#0.00", "0.00"},       // no "-0.00"
        {2500, "0", "3"},
        {500, "# ##.000", ".500"},
        {999999999999, "# ##0.000", "999\u00a0999\u00a0999.999"},
        {1500, "0.0000", "1.5000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Millimes::of(c.millimes).format(QString::fromLatin1(c.mask)), QString::fromUtf8(c.text))
            << c.millimes << " " << c.mask;
    EXPECT_EQ(Millimes::of(1234500).format(), "1\u00a0234.500");
}

// Where both marks occur, the last one is the decimal mark, and a repeated comma groups thousands.
// A fourth decimal is rounded half away from zero, so "1.2345" gives 1235 and "0,0005" gives 1.
TEST(Millimes, ParsesAmountsAsTyped)
{
    const struct {
        const char* text;
        qint64 millimes;
    } good[] = {
        {"1234.5", 1234500},   {"1234,5", 1234500},     {"1 234,500", 1234500}, {"1\u00a0234,5", 1234500},
        {"1,234.500", 1234500}, {"1.234,5", 1234500},   {"1,234,567", 1234567000}, {"-3", -3000},
        {"\u22125", -5000},     {"1e3", 1000000},       {"  7 ", 7000},         {"1.2345", 1235},
        {"0,0005", 1},          {"+12", 12000},
    };
    for (const auto& c : good) {
        const auto m = Millimes::parse(QString::fromUtf8(c.text));
        ASSERT_TRUE(m.has_value()) << c.text;
        EXPECT_EQ(m->millimes(), c.millimes) << c.text;
    }
    for (const char* bad : {"", "abc", "12a", "1,2.3.4", "1..2", "--1", "1e400", "nan", "inf", "1 2x"})
        EXPECT_FALSE(Millimes::parse(QString::fromUtf8(bad)).has_value()) << bad;
}
