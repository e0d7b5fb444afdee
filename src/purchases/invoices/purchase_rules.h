#pragma once

#include "db/dataset_model.h"
#include "picked_row.h"
#include "search_sql.h"

#include <QList>
#include <QString>
#include <optional>

namespace db {
class Connection;
class Dataset;
}

// The rules of a purchase invoice, kept out of the windows so that they can be checked alone.

// The columns of the purchase invoices list, and its search labels.
const QList<db::DatasetModel::Column>& frsFactureListColumns();
const QList<SearchEntry>& frsFactureSearches();

// The supplier's particulars that the invoice copies: (supplier column, invoice column).
const QList<std::pair<QString, QString>>& supplierParticulars();

// A product of the purchase catalogue.
struct PurchasedProduct {
    QString code;
    QString designation;
    double tva = 0;
    double prix = 0;
};
// By its code, trimmed and case ignored; none when the code is empty or unknown.
std::optional<PurchasedProduct> findProduct(db::Connection& connection, const QString& code);
PurchasedProduct productFrom(const PickedRow& picked); // a row of the product list

// A known code typed on a line: its designation and VAT rate, and the code as the catalogue spells
// it; the price stays the user's to type.
void applyTypedProduct(db::Dataset& line, const PurchasedProduct& product);
// A product chosen from the list: its code, designation, VAT rate and price cut to three decimals.
void applyChosenProduct(db::Dataset& line, const PurchasedProduct& product);
// Once the product is settled: an empty discount, rate or price is 0.
void zeroEmptyPurchaseAmounts(db::Dataset& line);
