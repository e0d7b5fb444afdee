#pragma once

#include <QVariant>

class TDataservice;
namespace db {
class Dataset;
}

// The invoice the current quote of `quotes` was turned into; null when none.
QVariant quoteInvoice(const db::Dataset& quotes);

// Turns the current quote of `quotes` into a new client invoice, written through the data
// module's ifacture and ifacturedetail as the invoice screen writes them: the client's particulars
// as the invoice takes them (currency, withholding flag, no stamp duty for a client exempt from
// it), the quote's stamp duty otherwise, and each line with its service, designation, quantity,
// price, discount and rates, the invoice's exemption (TVA 0, TVAREEL the real rate) and the
// service's withholding rate unless the invoice has none. The quote records the invoice's number.
// All of it is stored, or none. Returns the invoice's number; ifacture is left on it.
int invoiceQuote(TDataservice& module, db::Dataset& quotes);
