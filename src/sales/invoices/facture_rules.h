#pragma once

#include <QLatin1String>

namespace db {
class Dataset;
}

namespace invoice {
inline constexpr QLatin1String NETAPAYER{"NETAPAYER"}; // ifacture's calculated TOTAL - MTRETENUE
// The suspended VAT of a sales document: its real VAT (TVAREEL) when it is exempt, 0 otherwise.
inline constexpr QLatin1String TVASUSPENSION{"TVASUSPENSION"};
}

// The rules of ifacture (CLIFACTURE), whatever screen writes it: ordinary invoices, transport
// invoices and premium receipts. A new row is of type 1, dated today, its empty amounts 0 and its
// stamp duty the company's. The totals are the database's, kept from the lines, except HTAXE of a
// premium receipt ("Assurance"), which is PRIMES + TAXE + FRAISQUITTANCE, and whose empty year
// (EXERCICE) is its date's. No update writes what
// the payments (REGLE, IMPUTATION) or the database (the totals) keep. NETAPAYER shows
// TOTAL - MTRETENUE.
void installFactureRules(db::Dataset& ifacture, const db::Dataset& societe);

// The rules of ifacturedetail: empty quantities, prices and rates are stored as 0.
void installFactureDetailRules(db::Dataset& ifacturedetail);

// The rules of the credit notes' and quotes' headers (ifactureavoir, idevisclient): a new one is
// of type 1, dated today, its empty amounts 0 and its stamp duty the company's (0 when not
// stamped: a credit note); no update writes the totals the database keeps from the lines.
void installSalesDocumentRules(db::Dataset& header, const db::Dataset& societe, bool stamped = true);

// Their lines: empty quantities, prices and rates are 0, an empty real rate is the line's rate,
// and a line carries its document's client and the month and year of its date.
void installSalesDocumentLineRules(db::Dataset& lines, const db::Dataset& header);
