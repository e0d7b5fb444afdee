#pragma once

#include "search_sql.h"
#include "select_screen.h"
#include "service_rules.h"

#include <QList>
#include <QString>
#include <optional>

namespace db {
class Connection;
class Dataset;
}

// The rules of a work-in-progress item, kept out of the windows so that they can be checked alone.

// The search labels of the list: "N°", "Identité" and "Service".
const QList<SearchEntry>& encoursSearches();

// The chosen client becomes the item's: code, name, address, tax number, exemption, and RETENUEON
// from the client's RETENUE.
void applyClient(db::Dataset& item, const PickedRow& client);

// An exempt item carries no VAT (TVAREEL keeps the service's rate); an item of a client without
// withholding carries no withholding rate.
void applyExemptions(db::Dataset& item);

// A service of the catalogue by its code, case ignored; none when the code is empty or unknown.
std::optional<PickedService> findService(db::Connection& connection, const QString& code);

// What leaving the service code (or the file number) does on one item being edited. The service is
// copied only when its code is new on the item or has changed since the last copy, so that a price
// or a designation the user has changed survives leaving the field with the same code.
class ServiceChoice {
public:
    enum class Outcome { Unchanged, Copied, NeedsCatalogue };

    // Remembers the item's code as it stands: an existing item's service is not new to it.
    explicit ServiceChoice(db::Dataset& item);
    void remember(); // again, once the row is put in insert or edit state

    // The code now in the item: copies its service when it is new here, or asks for the catalogue
    // when it is empty or unknown.
    Outcome codeLeft(db::Connection& connection);
    // The service chosen in the catalogue: copied, and its code written into the item.
    void picked(const PickedService& service);
    // No service chosen: the item gets back the code of the service it holds.
    void restoreCode();

private:
    void copy(const PickedService& service);

    db::Dataset& item_;
    QString applied_; // the code whose service the item last received
};
