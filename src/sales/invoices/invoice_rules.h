#pragma once

#include "search_sql.h"
#include "select_screen.h"
#include "service_choice.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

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

// How the rows marked in a selection list become lines of an invoice: each row marked "O" in
// `markField` gives a line that takes the row's `columns` (row column, line column), then what
// `complete` makes of it, with the row's values by column name.
struct MarkedImport {
    using Row = std::function<QVariant(const QString& column)>;
    QString markField;
    QList<std::pair<QString, QString>> columns;
    std::function<void(db::Dataset& line, const Row& row)> complete = {};
};

// The marked rows of `items` become new lines of the invoice, in the list's order, all of them or
// none. A line being edited is saved first, except an empty new one, which takes the first row;
// no empty line is left behind. Returns the number of lines added.
int importMarked(db::Dataset& lines, db::Dataset& items, const MarkedImport& how);

// The selected work-in-progress items, each line carrying its item's number and real VAT rate.
int importEncours(db::Dataset& lines, db::Dataset& items);
