#pragma once

#include "money/millimes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace db {
class Connection;
class Dataset;
}

// What the premium receipts and the cash sheets do besides showing themselves.

// The risk a contract family brings to a receipt: the family's label, nothing when no family has
// that code (the receipt then keeps its risk).
std::optional<QString> familyRisk(db::Connection& connection, const QString& family);

// The receipts a sheet may take: on no sheet, dated from `du` (no lower bound when empty) to `au`
// (none when empty), by receipt number. Read through the dialog's own dataset.
void offerReceipts(db::Dataset& offered, const QDate& du, const QDate& au);

// The receipts marked "O" among those offered go onto the sheet, all of them or none; the database
// takes their mark off. Returns how many went.
int attachMarkedReceipts(db::Dataset& offered, int sheet);

// The receipt comes off its sheet and stays a receipt.
void detachReceipt(db::Connection& connection, int receipt);

// What the sheet's receipts come to ("Montant à Payer" added up).
money::Millimes sheetReceiptsTotal(db::Connection& connection, int sheet);

// The rules of IFEUILLE: an empty amount paid is stored as 0.
void installSheetRules(db::Dataset& ifeuille);
