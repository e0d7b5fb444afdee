/*
 * Holds the rules of a maintenance record and its lines as free functions over db::Dataset and
 * db::Connection, so the screens only call them. The two install functions attach handlers to
 * dataset events. The record gets a calculated total of labour plus parts, display formats and
 * defaults for a new row, and lines get zeros in empty numeric fields before posting. The other
 * functions each open a short-lived query on the given connection: the previous record of a truck,
 * the catalogue rate and price of a programme article, exact lookups of a typed code, and a search
 * for a repeated serial number.
 */
#include "maintenance_rules.h"

#include "columns.h"
#include "db/dataset.h"
#include "money/millimes.h"

namespace maintenance {

namespace {

namespace e = col::entretien;
namespace l = col::entretiendetail;
namespace pg = col::camionprogram;
namespace pc = col::produit_charge;

// Only a null field is changed; a value already present, including 0, is kept.
void zeroIfEmpty(db::Dataset& d, const QString& name)
{
    if (db::Field& f = d.field(name); f.isNull())
        f.setValue(0.0);
}

// A null price stays null so the caller can still see that none was found; any other value goes
// through money::truncateToThousandths.
QVariant cutPrice(const QVariant& price)
{
    return price.isNull() ? QVariant() : QVariant(money::truncateToThousandths(price.toDouble()));
}

} // namespace

void installRecordRules(db::Dataset& ientretien)
{
    ientretien.setNotUpdatedColumns({e::MONTANT}); // the lines' trigger keeps it
    ientretien.addCalculatedField(QString::fromLatin1(MONTANTENTRETIEN), db::FieldType::Float);
    // Both amounts are converted to Millimes before adding and back to double afterwards, so the
    // total is summed in whole thousandths rather than in floating point.
    ientretien.addHandler(db::Dataset::Event::CalcFields, [](db::Dataset& d) {
        d.setValue(QString::fromLatin1(MONTANTENTRETIEN),
                   (money::Millimes::fromAmount(d.field(e::MAINOEUVRE).asDouble())
                    + money::Millimes::fromAmount(d.field(e::MONTANT).asDouble()))
                       .toDouble());
    });
    // Formats are set after each open, once the fields exist, and they include the calculated
    // total.
    ientretien.addHandler(db::Dataset::Event::AfterOpen, [](db::Dataset& d) {
        for (const QString& f : {QString(e::MAINOEUVRE), QString(e::MONTANT), QString(e::MONTANTPRECEDENT),
                                 QString::fromLatin1(MONTANTENTRETIEN)})
            d.field(f).setDisplayFormat(QStringLiteral("# ##0.000"));
    });
    // A new record starts with today's date and a parts total of 0, since it has no lines yet.
    ientretien.addHandler(db::Dataset::Event::AfterInsert, [](db::Dataset& d) {
        d.setValue(e::DATELE, QDate::currentDate());
        d.setValue(e::MONTANT, 0.0);
    });
}

void installLineRules(db::Dataset& ientretiendetail)
{
    // Runs before every post of a line, so a line saved with a blank quantity, price or rate
    // stores 0 in it.
    ientretiendetail.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        for (const QString& name : {QString(l::QUANTITE), QString(l::PRIX), QString(l::TVA)})
            zeroIfEmpty(d, name);
    });
}

// Takes the record with the highest number below numero for the same truck. For example, for
// numero 15 with earlier records 9 and 12, record 12 is read. No earlier record gives the default
// Previous, all zeros.
Previous previousMaintenance(db::Connection& connection, const QString& truck, int numero)
{
    db::Dataset q(connection, QStringLiteral("entretienprecedent"));
    q.setSql(QStringLiteral("select first 1 indexkm, nbheure, montant from entretien "
                            "where camion = :camion and numero < :numero order by numero desc"));
    q.setParam(QStringLiteral("camion"), truck);
    q.setParam(QStringLiteral("numero"), numero);
    q.open();
    if (q.isEmpty())
        return {};
    // The fields are read by position in the select's order: indexkm, nbheure, montant.
    return {q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asDouble()};
}

void fillPrevious(db::Dataset& record)
{
    // The lookup uses the record's own connection and its current truck and number, so each call
    // reflects a truck just changed.
    const Previous p = previousMaintenance(record.connection(), record.field(e::CAMION).asString(),
                                           record.field(e::NUMERO).asInteger());
    // Edit mode is entered only when the record is not already being edited, so a row being
    // inserted is not restarted.
    if (!record.isEditing())
        record.edit();
    record.setValue(e::INDEXPRECEDENT, p.index);
    record.setValue(e::NBHEUREPRECEDENT, p.hours);
    record.setValue(e::MONTANTPRECEDENT, p.amount);
}

// True means a warning is due: the index is empty, or it is equal to or lower than INDEXPRECEDENT.
// With a previous index of 120000, a typed 118500 gives true and a typed 121000 gives false.
bool indexNotPastPrevious(const db::Dataset& record)
{
    const db::Field& index = record.field(e::INDEXKM);
    return index.isNull() || index.asInteger() <= record.field(e::INDEXPRECEDENT).asInteger();
}

void fillPeriodFromDate(db::Dataset& record)
{
    const QVariant date = record.value(e::DATELE);
    if (date.isNull())
        return;
    // Du and Au are each filled only while empty, so a period already typed is kept; edit mode is
    // entered only when a field is actually set.
    for (const QString& f : {QString(e::DATEDU), QString(e::DATEAU)})
        if (record.field(f).isNull()) {
            if (!record.isEditing())
                record.edit();
            record.setValue(f, date);
        }
}

PickedRow lineFromProgramme(db::Connection& connection, const PickedRow& programme, const QDate& recordDate,
                            const QVariant& recordIndex)
{
    PickedRow line;
    line.code = programme.value(pg::ARTICLE).toString();
    line.values.insert(l::DESIGNATION, programme.value(pg::LIBELLEARTICLE));
    // A zero or negative day interval, or an invalid record date, leaves the next-change date out
    // of the line.
    const int days = programme.value(pg::DUREEJOUR).toInt();
    if (days > 0 && recordDate.isValid())
        line.values.insert(l::DATEPROCHAINENTRETIEN, recordDate.addDays(days));
    const int km = programme.value(pg::NBKM).toInt();
    // The next km is the record's index plus the interval, e.g. index 50000 and NbKm 10000 give
    // 60000; an empty index counts as 0 through toInt.
    if (km > 0)
        line.values.insert(l::PROCHAINENTRETIENKM, recordIndex.toInt() + km);
    // The rate and price come from the catalogue by the trimmed article code. When the article is
    // not in the catalogue, both are left out of the line values.
    db::Dataset q(connection, QStringLiteral("produitprogramme"));
    q.setSql(QStringLiteral("select tva, prix from produit_charge where code = :code"));
    q.setParam(QStringLiteral("code"), line.code.trimmed());
    q.open();
    if (!q.isEmpty()) {
        line.values.insert(l::TVA, q.value(0, 0));
        line.values.insert(l::PRIX, cutPrice(q.value(0, 1)));
    }
    return line;
}

PickedRow lineFromProduct(const PickedRow& product)
{
    PickedRow line;
    line.code = product.value(pc::CODE).toString();
    line.values.insert(l::DESIGNATION, product.value(pc::DESIGNATION));
    line.values.insert(l::TVA, product.value(pc::TVA));
    line.values.insert(l::PRIX, cutPrice(product.value(pc::PRIX)));
    return line;
}

// The typed code is trimmed and upper-cased and then compared with upper(code), so case is
// ignored; an empty code returns nothing without any query.
std::optional<PickedRow> maintenanceProduct(db::Connection& connection, const QString& type, const QString& typed)
{
    const QString code = typed.trimmed().toUpper();
    if (code.isEmpty())
        return std::nullopt;
    db::Dataset q(connection, QStringLiteral("articleentretien"));
    q.setSql(QStringLiteral("select * from produit_charge where typeentretien = :type and upper(code) = :code"));
    q.setParam(QStringLiteral("type"), type);
    q.setParam(QStringLiteral("code"), code);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return pickedRow(q, pc::CODE, pc::DESIGNATION);
}

// Unlike maintenanceProduct, any row count other than one returns nothing, so a miss and an
// article present in two actions both lead to the picker.
std::optional<PickedRow> programmeRow(db::Connection& connection, const QString& truck, const QString& typed)
{
    const QString article = typed.trimmed().toUpper();
    if (article.isEmpty())
        return std::nullopt;
    db::Dataset q(connection, QStringLiteral("programmecamion"));
    q.setSql(QStringLiteral("select * from camionprogram where camion = :camion and upper(article) = :article"));
    q.setParam(QStringLiteral("camion"), truck);
    q.setParam(QStringLiteral("article"), article);
    q.open();
    if (q.rowCount() != 1) // an article in two actions of the programme: the user chooses
        return std::nullopt;
    return pickedRow(q, pg::ARTICLE, pg::LIBELLEARTICLE);
}

QString SerialClash::message() const
{
    // sameRecord chooses the text: a repeat within this record asks the user to check the entry,
    // while a clash elsewhere names the other record's number.
    return sameRecord ? QStringLiteral("Vérifier que vous n'avez pas déjà saisie ce numéro")
                      : QStringLiteral("Cet article est déjà affecté dans le bon N° %1").arg(numero);
}

std::optional<SerialClash> serialClash(db::Connection& connection, const QString& article, const QString& serial,
                                       int numero, int lg)
{
    // An article or serial that is empty after trimming never clashes, and no query runs.
    if (article.trimmed().isEmpty() || serial.trimmed().isEmpty())
        return std::nullopt;
    // The line itself, identified by numero and lg, is excluded, so it never clashes with its own
    // stored value.
    db::Dataset q(connection, QStringLiteral("numeroserie"));
    // The record's own lines first: typing the same serial twice is the likelier slip.
    q.setSql(QStringLiteral("select numero from entretiendetail where article = :article and numeroserie = :serie "
                            "and not (numero = :numero and lg = :lg) "
                            "order by case when numero = :numero then 0 else 1 end, numero"));
    q.setParam(QStringLiteral("article"), article.trimmed());
    q.setParam(QStringLiteral("serie"), serial.trimmed());
    q.setParam(QStringLiteral("numero"), numero);
    q.setParam(QStringLiteral("lg"), lg);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    // Only the first row is used, so with this ordering a clash in the current record is reported
    // before any other; otherwise the lowest other record number is reported.
    const int other = q.value(0, 0).toInt();
    return SerialClash{other, other == numero};
}

} // namespace maintenance
