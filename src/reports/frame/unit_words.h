#pragma once

#include "money/amount_words.h"

#include <QString>

namespace db {
class Connection;
}

namespace frame {

// The words a printed document states its total with: those of its own currency.
struct UnitWords {
    QString main = words::defaultUnit; // "xxxxx": dinars and millimes
    QString secondary;
    int decimals = 3;

    bool operator==(const UnitWords&) const = default;
};

// The words of the currency DEVISE (PRINCIPAL, SECONDAIRE, NBDECIMAL). A missing, empty or unknown
// currency, or one without a main-unit word, gives the dinar words. Every printed document asks
// here for its own currency, so that no document prints with the words another one left behind.
UnitWords unitWordsOf(db::Connection& connection, const QString& devise);

// The amount in words with these unit words, as the document prints it.
QString amountInWords(double amount, const UnitWords& unit);

} // namespace frame
