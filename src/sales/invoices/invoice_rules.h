#pragma once

#include "search_sql.h"
#include "select_screen.h"
#include "service_choice.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Dataset;
}

// The rules of a client invoice, kept out of the windows so that they can be checked alone.

// The search labels of the list: "N° Facture", "Date", "Client" and "Raison Sociale".
const QList<SearchEntry>& factureSearches();

// The particulars every client document copies from its client: name, address, town, postal
// code, tax number, VAT code and exemption; the code itself only when withCode.
void applyDocumentClient(db::Dataset& document, const PickedRow& client, bool withCode = true);

// The chosen client's particulars become the invoice's: name, address, town, postal code, tax
// number, VAT code, currency, exemption, RETENUEON from the client's RETENUE, and no stamp duty
// for a client exempt from it. The code itself only when withCode.
void applyInvoiceClient(db::Dataset& invoice, const PickedRow& client, bool withCode = true);

// The address block printed on the invoice: the address, then the town and the postal code.
QString addressBlock(const QString& adresse, const QString& ville, const QString& cpostal);

// ADRESSE1 is rebuilt from the invoice's address when its client is no longer `previousClient`
// or when the block is empty; the same client again keeps the block as the user edited it.
void rebuildAddressBlock(db::Dataset& invoice, const QVariant& previousClient);

// After the service of a line is chosen: empty discount, rate and price are 0.
void zeroEmptyLineAmounts(db::Dataset& line);

// The selected ("O") work-in-progress items of `items` become new lines of the invoice, in the
// list's order. A line being edited is saved first, except an empty new one, which takes the
// first item; no empty line is left behind. Returns the number of lines added.
int importEncours(db::Dataset& lines, db::Dataset& items);
