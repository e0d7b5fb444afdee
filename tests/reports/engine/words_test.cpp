/*
 * Checks ConvTTCLettre, which writes an amount as French words followed by a main currency name
 * and a count of sub-units, against exact strings, blanks included. It also checks the number-word
 * table that ChargementTab loads. By default the names are Dinar(s) and Millime(s) with three
 * decimals, and other names and decimal counts can be passed in. The surrounding blanks of the
 * passed names do not reach the text. Amounts below 0 or above 999 999 999.999, NaN and infinities
 * give an empty string.
 */
#include "money/amount_words.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using words::ConvTTCLettre;

namespace {

struct Case {
    double amount;
    // Shows how the expected strings are written.
    const char* text; // '_' stands for one blank, so that every blank shows
};

QString blanks(const char* text)
{
    // Turns each '_' into a blank, so the expected strings give the exact count and place of the
    // blanks.
    return QString::fromUtf8(text).replace(u'_', u' ');
}

} // namespace

TEST(AmountInWords, WorkedResultsWithTheDinar)
{
    // The amount is rounded to whole thousandths before it is split. So 1.2345 gives 235,
    // 122.99999999 becomes 123 with zéro, and 999.9996 carries into Mille.
    const Case cases[] = {
        {0, "Zéro__Dinar(s)_zéro__Millime(s)"},
        {0.5, "Zéro__Dinar(s)_500__Millime(s)"},
        {1, "__Un__Dinar(s)_zéro__Millime(s)"},
        {20, "__Vingt___Dinar(s)_zéro__Millime(s)"},
        {21, "__Vingt_Un__Dinar(s)_zéro__Millime(s)"},
        {71, "__Soixante_Onze__Dinar(s)_zéro__Millime(s)"},
        {80, "__Quatre_Vingt__Dinar(s)_zéro__Millime(s)"},
        {100, "___Cent___Dinar(s)_zéro__Millime(s)"},
        {101, "___Cent_Un__Dinar(s)_zéro__Millime(s)"},
        {250, "__Deux_Cent_Cinquante__Dinar(s)_zéro__Millime(s)"},
        {1000, "__Mille___Dinar(s)_zéro__Millime(s)"},
        {2000, "_Deux_Mille___Dinar(s)_zéro__Millime(s)"},
        {100000, "__Cent__Mille___Dinar(s)_zéro__Millime(s)"},
        {1234.567, "__Mille_Deux_Cent_Trente_Quatre__Dinar(s)_567__Millime(s)"},
        {1000000, "Un_Million____Dinar(s)_zéro__Millime(s)"},
        {2500000, "Deux_Million_Cinq_Cent__Mille___Dinar(s)_zéro__Millime(s)"},
        // Edge cases of the rules.
        {17, "__Dix_Sept__Dinar(s)_zéro__Millime(s)"},
        {99, "__Quatre_Vingt_Dix_Neuf__Dinar(s)_zéro__Millime(s)"},
        {105, "___Cent_Cinq__Dinar(s)_zéro__Millime(s)"},
        {200000000, "Deux_Cent__Million____Dinar(s)_zéro__Millime(s)"},
        {0.999, "Zéro__Dinar(s)_999__Millime(s)"},
        {1.2345, "__Un__Dinar(s)_235__Millime(s)"},
        {999999999.999,
         "Neuf_Cent_Quatre_Vingt_Dix_Neuf_Million_Neuf_Cent_Quatre_Vingt_Dix_Neuf_Mille_Neuf_Cent_Quatre_Vingt_Dix_Neuf"
         "__Dinar(s)_999__Millime(s)"},
        // Whole thousandths first: never "1000 Millime(s)".
        {122.99999999, "___Cent_Vingt_Trois__Dinar(s)_zéro__Millime(s)"},
        {0.9999999, "__Un__Dinar(s)_zéro__Millime(s)"},
        {999.9996, "__Mille___Dinar(s)_zéro__Millime(s)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvTTCLettre(c.amount), blanks(c.text)) << "amount " << c.amount;
}

TEST(AmountInWords, CurrencyWordsAndDecimals)
{
    struct CurrencyCase {
        double amount;
        const char* main;
        const char* sub;
        int decimals;
        const char* text;
    };
    // With fewer than three decimals the thousandths are scaled down. For 1234.56 with 2 decimals
    // the 560 thousandths become 56.
    const CurrencyCase cases[] = {
        {1234.56, "M", "C", 2, "__Mille_Deux_Cent_Trente_Quatre__M__56__C_"},
        {1234.56, " EURO ", " CENTIME", 2, "__Mille_Deux_Cent_Trente_Quatre__EURO__56__CENTIME_"},
        {10.5, "EURO", "CENTIME", 1, "__Dix__EURO__5__CENTIME_"},     // 500 / 100
        {10.5, "YEN", "SEN", 0, "__Dix__YEN__1__SEN_"},               // 500 / 1000 rounds up
        {10.4, "YEN", "SEN", 0, "__Dix__YEN__0__SEN_"},               // 400 / 1000 rounds down
        {10.125, "DINAR", "MILLIME", 3, "__Dix__DINAR__125__MILLIME_"},
        {7, "EURO", "CENTIME", 2, "__Sept__EURO__zéro__CENTIME_"},
        {0.25, "EURO", "CENTIME", 2, "Zéro__EURO__25__CENTIME_"},
    };
    for (const CurrencyCase& c : cases)
        EXPECT_EQ(ConvTTCLettre(c.amount, QString::fromUtf8(c.main), QString::fromUtf8(c.sub), c.decimals),
                  blanks(c.text))
            << "amount " << c.amount << " " << c.main;
}

TEST(AmountInWords, OutsideTheRangeGivesNoText)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // -0.001 lies just below zero, and 999999999.9996 rounds up to 1e9. Both are refused like the
    // non-finite values.
    for (double a : {-0.001, -5.0, 1e9, 999999999.9996, 1e300, nan, inf, -inf})
        EXPECT_EQ(ConvTTCLettre(a), QString()) << a;
}

TEST(AmountInWords, NumberWordTable)
{
    // The table is indexed 1 to 100. Its compound forms are joined by blanks, with no hyphen and
    // no " et ". Index 20 keeps a trailing blank and index 100 a leading one.
    const words::NumberWords t = words::ChargementTab();
    EXPECT_EQ(t[1], "Un");
    EXPECT_EQ(t[19], "Dix Neuf");
    EXPECT_EQ(t[20], "Vingt ");
    EXPECT_EQ(t[29], "Vingt Neuf");
    EXPECT_EQ(t[30], "Trente");
    EXPECT_EQ(t[69], "Soixante Neuf");
    EXPECT_EQ(t[70], "Soixante Dix");
    EXPECT_EQ(t[77], "Soixante Dix Sept");
    EXPECT_EQ(t[80], "Quatre Vingt");
    EXPECT_EQ(t[81], "Quatre Vingt Un");
    EXPECT_EQ(t[90], "Quatre Vingt Dix");
    EXPECT_EQ(t[100], " Cent");
    for (int i = 1; i <= 100; ++i) {
        EXPECT_FALSE(t[i].isEmpty()) << i;
        EXPECT_FALSE(t[i].contains(u'-')) << i;
        EXPECT_FALSE(t[i].contains(QStringLiteral(" et "))) << i;
    }
}
