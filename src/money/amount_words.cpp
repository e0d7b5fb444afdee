/*
 * Spells an amount of money out in French words for printed documents. ChargementTab builds the
 * number-word table for 1 to 100. ConvTTCLettre splits the whole millimes into a millions, a
 * thousands and a units group of at most three digits, and groupText spells each group from that
 * table. The thousandths left over are written as digits before the secondary unit word. The
 * double overload first rounds to whole millimes and then takes the same path as the Millimes
 * overload.
 */
#include "amount_words.h"

#include <cmath>

namespace words {

// Later entries are built from earlier ones: 21 is "Vingt Un", 37 is "Trente Sept", 73 is sixty
// plus thirteen ("Soixante Treize") and 92 is eighty plus twelve ("Quatre Vingt Douze").
NumberWords ChargementTab()
{
    static const char* const firsts[] = {
        "Un", "Deux", "Trois", "Quatre", "Cinq", "Six", "Sept", "Huit", "Neuf", "Dix",
        "Onze", "Douze", "Treize", "Quatorze", "Quinze", "Seize", "Dix Sept", "Dix Huit", "Dix Neuf"};
    NumberWords t;
    for (int i = 1; i <= 19; ++i)
        t[i] = QString::fromLatin1(firsts[i - 1]);
    t[20] = QStringLiteral("Vingt ");
    for (int i = 1; i <= 9; ++i)
        t[20 + i] = QStringLiteral("Vingt ") + t[i];
    const char* const tens[] = {"Trente", "Quarante", "Cinquante", "Soixante"};
    for (int k = 0; k < 4; ++k) {
        const int base = 30 + 10 * k;
        t[base] = QString::fromLatin1(tens[k]);
        for (int i = 1; i <= 9; ++i)
            t[base + i] = t[base] + u' ' + t[i];
    }
    // This overwrites nothing: the tens loop above stops at 69, and this loop fills 70 to 79.
    for (int i = 10; i <= 19; ++i)
        t[60 + i] = QStringLiteral("Soixante ") + t[i];
    t[80] = QStringLiteral("Quatre Vingt");
    for (int i = 1; i <= 9; ++i)
        t[80 + i] = t[80] + u' ' + t[i];
    for (int i = 10; i <= 19; ++i)
        t[80 + i] = t[80] + u' ' + t[i];
    t[100] = QStringLiteral(" Cent");
    return t;
}

namespace {

enum class Group { Millions, Thousands, Units };

// Spells one group of 0 to 999 with the suffix of its place. For example, 245 as units gives t[2]
// + " Cent " + t[45], "Deux Cent Quarante Cinq", and 300 as thousands gives "Trois Cent  Mille".
QString groupText(const NumberWords& t, long long v, Group g)
{
    const QString s = g == Group::Millions ? QStringLiteral(" Million")
                    : g == Group::Thousands ? QStringLiteral(" Mille")
                                            : QString();
    const int d = int(v / 100);
    const int nn = int(v % 100);
    // An empty or out-of-range group yields no text, so its place keeps only the blanks the caller
    // puts around it.
    if (v <= 0 || v > 999)
        return QString();
    if (v < 10)
        return g == Group::Thousands && v == 1 ? QStringLiteral(" Mille") : t[v] + s;
    if (v < 100)
        return t[v] + s;
    if (v == 100) {
        if (g == Group::Millions)
            return QStringLiteral(" Cent  Million");
        if (g == Group::Thousands)
            return QStringLiteral(" Cent  Mille");
        return QStringLiteral(" Cent ");
    }
    if (nn == 0)
        return t[d] + QStringLiteral(" Cent ") + s;
    // A hundreds digit of 1 reads " Cent ...", with no "Un" before it.
    if (d == 1)
        return QStringLiteral(" Cent ") + t[nn] + s;
    return t[d] + QStringLiteral(" Cent ") + t[nn] + s;
}

} // namespace

bool inWordsRange(money::Millimes amount)
{
    return amount >= money::Millimes() && amount <= largestInWords;
}

QString ConvTTCLettre(double amount, const QString& mainUnit, const QString& secondaryUnit,
                      int nbDecimal)
{
    // Whole thousandths first: a total stored as 122.99999999 reads 123 and zero millimes,
    // never 122 and "1000" millimes.
    const auto millimes = money::Millimes::fromDouble(amount);
    if (!millimes)
        return QString();
    return ConvTTCLettre(*millimes, mainUnit, secondaryUnit, nbDecimal);
}

QString ConvTTCLettre(money::Millimes amount, const QString& mainUnit, const QString& secondaryUnit,
                      int nbDecimal)
{
    const NumberWords t = ChargementTab();
    if (!inWordsRange(amount))
        return QString();
    const long long x = amount.millimes();

    QString w1 = QStringLiteral(" Dinar(s)");
    QString w2 = QStringLiteral(" Millime(s)");
    double divisor = 0; // 0: the thousandths are written as they are
    if (mainUnit != defaultUnit) {
        w1 = u' ' + mainUnit.trimmed() + u' ';
        w2 = u' ' + secondaryUnit.trimmed() + u' ';
        // The thousandths are scaled to the decimals of the other unit: nbDecimal 2 with 450
        // thousandths shows 45, and nbDecimal 0 divides by 1000 and rounds, so 450 shows 0.
        divisor = nbDecimal == 0 ? 1000 : nbDecimal == 1 ? 100 : nbDecimal == 2 ? 10 : 1;
    }

    // For example, x = 1 234 567 890 millimes gives mi 1, th 234, un 567 and r 890: "Un Million",
    // "Deux Cent Trente Quatre Mille", "Cinq Cent Soixante Sept", then 890 millimes.
    const long long mi = x / 1000000000LL;
    const long long th = (x - mi * 1000000000LL) / 1000000LL;
    const long long un = (x - (mi * 1000000000LL + th * 1000000LL)) / 1000LL;
    const long long r = x - (mi * 1000000000LL + th * 1000000LL + un * 1000LL);

    QString f;
    if (r > 0) {
        const double shown = divisor == 0 ? double(r) : double(r) / divisor;
        f = QString::number((long long)std::round(shown)) + u' ' + w2;
    } else {
        f = QStringLiteral("zéro ") + w2;
    }

    // With no whole part, as for 0.250, the main unit is preceded by "Zéro" and the thousandths
    // still follow.
    if (mi + th + un != 0)
        return groupText(t, mi, Group::Millions) + u' ' + groupText(t, th, Group::Thousands) + u' '
             + groupText(t, un, Group::Units) + u' ' + w1 + u' ' + f;
    return QStringLiteral("Zéro ") + w1 + u' ' + f;
}

} // namespace words
