#pragma once

namespace db {
class Dataset;
}

// Defaults of the client and supplier payments' datasets (iclientreg, iclientregdetail, IFRSREG,
// IFRSREGDETAIL). A payment is dated today and its empty amounts are 0; TOTALGENERAL shows
// TOTALREG + TOTALREMISE, which the database keeps from the lines and no update writes back. A
// line's empty amount and discount are 0 and its empty due date is the payment's date.
void installPaymentTableRules(db::Dataset& ds);
