#pragma once

#include "picked_row.h"

#include <QDate>
#include <QString>
#include <optional>

namespace db {
class Connection;
class Dataset;
}

// The rules of a maintenance record and its part lines, kept out of the windows so that they can
// be checked alone.
namespace maintenance {

// "Montant Total" of the list: labour plus parts.
inline constexpr auto MONTANTENTRETIEN = "MONTANTENTRETIEN";

// ientretien: a new record is dated today with no parts yet; the parts total is the database's.
void installRecordRules(db::Dataset& ientretien);
// Ientretiendetail: an empty quantity, price or rate is 0.
void installLineRules(db::Dataset& ientretiendetail);

// The latest earlier record of the truck (by number): its index, hours and parts total; all 0 when
// the truck has none.
struct Previous {
    int index = 0;
    int hours = 0;
    double amount = 0;
};
Previous previousMaintenance(db::Connection& connection, const QString& truck, int numero);
void fillPrevious(db::Dataset& record); // INDEXPRECEDENT, NBHEUREPRECEDENT, MONTANTPRECEDENT

// The index typed is not past the previous one (an empty index is not either): the user is warned.
bool indexNotPastPrevious(const db::Dataset& record);
inline const QString indexWarning = QStringLiteral("l'Index Kilométrique doit être supérieur au ancien index");

// Empty "Du" and "Au" take the operation date.
void fillPeriodFromDate(db::Dataset& record);

// A part line's values from a programme row of the truck: its article and label, the next change
// by days and by km from the record's date and index (only for a positive interval), and the
// catalogue's rate and price cut to three decimals. Keys are the line's columns.
PickedRow lineFromProgramme(db::Connection& connection, const PickedRow& programme, const QDate& recordDate,
                            const QVariant& recordIndex);
// A part line's values from a catalogue product: designation, rate, price cut to three decimals.
PickedRow lineFromProduct(const PickedRow& product);
// The catalogue product of this maintenance type whose code is the typed one (trimmed, case ignored).
std::optional<PickedRow> maintenanceProduct(db::Connection& connection, const QString& type, const QString& typed);
// The programme row of the truck for this article (trimmed, case ignored).
std::optional<PickedRow> programmeRow(db::Connection& connection, const QString& truck, const QString& typed);

// Another line with the same article and serial number; lines without either are never compared.
struct SerialClash {
    int numero = 0;
    bool sameRecord = false;
    QString message() const;
};
std::optional<SerialClash> serialClash(db::Connection& connection, const QString& article, const QString& serial,
                                       int numero, int lg);

} // namespace maintenance
