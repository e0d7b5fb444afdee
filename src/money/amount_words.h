#pragma once

#include "money/millimes.h"

#include <QString>
#include <array>

namespace words {

// Entries 1 to 100 of the number-word table; entry 0 is unused.
using NumberWords = std::array<QString, 101>;

// The marker of the main-unit word that selects the dinar and millime words.
inline const QString defaultUnit = QStringLiteral("xxxxx");

NumberWords ChargementTab();

// The largest amount the words can say: 999 999 999.999.
inline constexpr money::Millimes largestInWords = money::Millimes::of(999999999999);
bool inWordsRange(money::Millimes amount);

// The amount in words. Every blank of the pieces is kept, doubled ones included: the printed
// documents carry the text exactly so. With mainUnit "xxxxx" the dinar words are used and the
// other two arguments are ignored. Outside 0 .. 999 999 999.999 the text is empty.
QString ConvTTCLettre(double amount, const QString& mainUnit = defaultUnit,
                      const QString& secondaryUnit = QString(), int nbDecimal = 3);
QString ConvTTCLettre(money::Millimes amount, const QString& mainUnit = defaultUnit,
                      const QString& secondaryUnit = QString(), int nbDecimal = 3);

} // namespace words
