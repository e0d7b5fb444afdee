#pragma once

#include <QLatin1String>
#include <QString>

namespace db {
class Dataset;
}

namespace payments {
inline constexpr QLatin1String TOTALGENERAL{"TOTALGENERAL"}; // the headers' calculated TOTALREG + TOTALREMISE

// A cash or cheque line names the account it moves; the line rules refuse it without one. A line
// stored without one before is refused only once its kind or account is changed.
bool lacksItsAccount(const db::Dataset& line);
inline const QString accountMissingMessage = QStringLiteral("Indiquez le compte de cette ligne.");
}

// Defaults of the client and supplier payments' datasets (iclientreg, iclientregdetail, IFRSREG,
// IFRSREGDETAIL). A payment is dated today and its empty amounts are 0; TOTALGENERAL shows
// TOTALREG + TOTALREMISE, which the database keeps from the lines and no update writes back. A
// line's empty amount and discount are 0 and its empty due date is the payment's date.
void installClientPaymentRules(db::Dataset& iclientreg);
void installClientPaymentLineRules(db::Dataset& iclientregdetail);
void installSupplierPaymentRules(db::Dataset& IFRSREG);
void installSupplierPaymentLineRules(db::Dataset& IFRSREGDETAIL);
