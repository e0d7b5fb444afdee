#pragma once

#include "service_rules.h"

#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
class Dataset;
}

// What a document row (a work-in-progress item, an invoice line) receives from a service, and
// when. The row holds EXONORE and RETENUEON itself or through `exemptions` below.

// A service of the catalogue by its code, case ignored; none when the code is empty or unknown.
std::optional<PickedService> findService(db::Connection& connection, const QString& code);

// The document's exemptions as they apply to one of its rows.
struct Exemptions {
    bool exonore = false;  // no VAT: TVA 0, TVAREEL keeps the service's rate
    bool noRetenue = false; // RETENUEON "0": no withholding rate
};
// From its EXONORE and RETENUEON; a document without RETENUEON (credit notes, quotes) keeps
// the rows' withholding as it is.
Exemptions exemptionsOf(const db::Dataset& document);
void applyExemptions(db::Dataset& row, const Exemptions& exemptions);
void applyExemptions(db::Dataset& item); // a row that carries EXONORE and RETENUEON itself

// Where a row keeps what it receives from a service: the invoice line's names unless told
// otherwise (a transport note: CODESERVICE, LIBELLESERVICE). An empty name is a column the row lacks.
struct ServiceColumns {
    QString article = QStringLiteral("ARTICLE");
    QString designation = QStringLiteral("DESIGNATION");
    QString tva = QStringLiteral("TVA");
    QString tvaReel = QStringLiteral("TVAREEL");
    QString prix = QStringLiteral("PRIX");
    QString quantite = QStringLiteral("QUANTITE"); // set to one when nil
};

// What leaving the service code does on one row being edited. The service is copied only when its
// code is new on the row or has changed since the last copy, so that a price or a designation the
// user has changed survives leaving the field with the same code.
class ServiceChoice {
public:
    enum class Outcome { Unchanged, Copied, NeedsCatalogue };
    enum class TypedPrice { Taken, Left }; // does a typed code bring the service's price over one typed?
    // What the row's designation and price are: the long designation (or the short name when it
    // is empty) with the price cut to three decimals, or the short name with the full price
    // (credit notes and quotes).
    enum class Text { Designation, ShortName };

    // Remembers the row's code as it stands: an existing row's service is not new to it.
    explicit ServiceChoice(db::Dataset& row, TypedPrice typedPrice = TypedPrice::Taken, Text text = Text::Designation,
                           ServiceColumns columns = {});
    void remember(); // again, once the row is put in insert or edit state
    // Where the exemptions come from when the row does not carry them (an invoice's lines).
    void setExemptions(std::function<Exemptions()> source) { exemptions_ = std::move(source); }

    // The code now in the row: copies its service when it is new here, or asks for the catalogue
    // when it is empty or unknown.
    Outcome codeLeft(db::Connection& connection);
    // The service chosen in the catalogue: copied with its price, and its code written into the row.
    void picked(const PickedService& service);
    // No service chosen: the row gets back the code of the service it holds.
    void restoreCode();

private:
    void copy(const PickedService& service, bool withPrice);
    void exempt();

    db::Dataset& row_;
    ServiceColumns columns_;
    TypedPrice typedPrice_;
    Text text_;
    std::function<Exemptions()> exemptions_;
    QString applied_; // the code whose service the row last received
};
