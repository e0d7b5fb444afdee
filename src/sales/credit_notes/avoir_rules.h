#pragma once

#include "search_sql.h"
#include "service_choice.h"

#include <QList>
#include <QString>

namespace db {
class Dataset;
}
struct SalesDocumentKind;

// The rules of credit notes and quotes, kept out of the windows so that they can be checked alone.

// The list's search labels: those of the invoices, the first one named as the kind names it.
QList<SearchEntry> salesDocumentSearches(const SalesDocumentKind& kind);

// The client's invoices offered to a credit note, by date.
QString invoiceSelectionSql();

// The text a credit-note line takes from an invoice line: its service label when it has one,
// otherwise its designation as plain text on one line; cut to `size` characters when given.
QString copiedDesignation(const QString& libelleService, const QString& designation, int size = 0);

// The invoices marked "O" in `invoices` (in the list's order), or the current one when none is
// marked, give their lines, in line order, to the credit note's `lines`: service, designation,
// quantity, price, discount and rates, TVA 0 when the credit note is exempt (TVAREEL keeps the
// real rate). The marks used are taken off ("N"). Returns the number of lines added.
int copyInvoiceLines(db::Dataset& lines, db::Dataset& invoices, const Exemptions& exemptions);
