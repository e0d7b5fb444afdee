/*
 * Installs the dataset event handlers that keep invoice, credit-note and quote rows consistent.
 * They set defaults on insert, put zeros in empty amounts before a post, compute NETAPAYER and
 * TVASUSPENSION, and name the columns an update must not write. The helpers in the anonymous
 * namespace serve both installFactureRules and installSalesDocumentRules. The handlers capture the
 * company dataset by reference, so it must outlive every dataset they are installed on.
 */
#include "facture_rules.h"

#include "columns.h"
#include "db/dataset.h"

#include <QDate>

namespace {

// The sales documents' headers (and lines) share these names with the invoice's.
namespace h = col::clifacture;
namespace l = col::clifacturedetail;
namespace s = col::societe;

// The amounts a new row starts with at 0 and a post never leaves empty (FRAISQUITTANCE only on
// insert: a receipt's fees may stay unknown).
const QLatin1String zeroAmounts[] = {h::REMISE, h::HTAXE, h::TVA, h::REGLE, h::TVAREEL, h::BASERETENUE,
                                     h::MTRETENUE, h::MONTANTREGLE, h::PRIMES, h::FONDS, h::RETENUSCOMMISSION,
                                     h::COMMISSIONRISTOURNE, h::DEPENSECOMMISSION, h::DEPENSERISTOURNE,
                                     h::CAPITALASSURE, h::TAXE};

// findField lets a list name a column the dataset may lack. Only a null value is replaced; a
// stored 0 or any other amount is kept.
void zeroIfEmpty(db::Dataset& d, QLatin1String name)
{
    if (db::Field* f = d.findField(name); f && f->isNull())
        f->setValue(0.0);
}

void stampIfEmpty(db::Dataset& d, const db::Dataset& societe)
{
    // A stamp already set is kept; with no open company row the stamp stays null.
    if (!d.field(h::TIMBRE).isNull() || !societe.isOpen() || societe.currentRow() < 0)
        return;
    d.setValue(h::TIMBRE, societe.field(s::TIMBRE).asDouble());
}

bool isInsurance(const db::Dataset& societe)
{
    // The compare is trimmed and exact in case: "Assurance " matches, "assurance" does not.
    return societe.isOpen() && societe.currentRow() >= 0
           && societe.field(s::TYPEACTIVITE).asString().trimmed() == QLatin1String("Assurance");
}

// What every sales document starts with: type 1, today, its empty amounts 0, the company's stamp duty.
void newDocumentDefaults(db::Dataset& d, const db::Dataset& societe)
{
    // Type and date are always overwritten, unlike the amounts, which are zeroed only while they
    // are still null.
    d.setValue(h::NTYPE, 1);
    d.setValue(h::DATELE, QDate::currentDate());
    for (QLatin1String name : zeroAmounts)
        zeroIfEmpty(d, name);
    stampIfEmpty(d, societe);
}

// The line's header as the screen holds it, or as it is stored when the screen is elsewhere.
std::pair<QVariant, QDate> headerOf(const db::Dataset& line, const db::Dataset& header, const QString& table)
{
    const QVariant number = line.value(l::NFACTURE);
    // The screen's header is used only when it is on the same document number; otherwise the
    // stored row is read.
    if (header.isOpen() && header.currentRow() >= 0 && header.value(h::NFACTURE) == number)
        return {header.value(h::CLIENT), header.field(h::DATELE).asDate()};
    db::Dataset stored(line.connection(), QStringLiteral("QueryEntete"));
    // The table comes from the caller, so one query serves each header table.
    stored.setSql(QStringLiteral("select client, datele from %1 where nfacture = :numero").arg(table));
    stored.setParam(0, number);
    stored.open();
    // If no header is stored under that number, the client is empty and the date invalid, so the
    // line's month and year are stored null.
    if (stored.isEmpty())
        return {};
    return {stored.value(h::CLIENT), stored.field(h::DATELE).asDate()};
}

void addSuspendedVat(db::Dataset& header)
{
    header.addCalculatedField(invoice::TVASUSPENSION, db::FieldType::Float);
    header.addHandler(db::Dataset::Event::CalcFields, [](db::Dataset& d) {
        // EXONORE of 1 means exempt, so a TVAREEL of 19.000 gives a TVASUSPENSION of 19.000. Any
        // other EXONORE gives 0.
        d.setValue(invoice::TVASUSPENSION, d.value(h::EXONORE).toInt() == 1 ? d.field(h::TVAREEL).asDouble() : 0.0);
    });
    header.addHandler(db::Dataset::Event::AfterOpen, [](db::Dataset& d) {
        // Three decimals with a space between thousands, as in 1 234.500; it is set again on each
        // open.
        d.field(invoice::TVASUSPENSION).setDisplayFormat(QStringLiteral("# ##0.000"));
    });
}

} // namespace

void installFactureRules(db::Dataset& ifacture, const db::Dataset& societe)
{
    addSuspendedVat(ifacture);
    ifacture.addCalculatedField(invoice::NETAPAYER, db::FieldType::Float);
    ifacture.addHandler(db::Dataset::Event::CalcFields, [](db::Dataset& d) {
        // A TOTAL of 1190.000 with an MTRETENUE of 17.850 shows 1172.150.
        d.setValue(invoice::NETAPAYER, d.field(h::TOTAL).asDouble() - d.field(h::MTRETENUE).asDouble());
    });
    ifacture.addHandler(db::Dataset::Event::AfterOpen, [](db::Dataset& d) {
        d.field(invoice::NETAPAYER).setDisplayFormat(QStringLiteral("# ##0.000"));
    });
    ifacture.addHandler(db::Dataset::Event::AfterInsert, [&societe](db::Dataset& d) {
        newDocumentDefaults(d, societe);
        zeroIfEmpty(d, h::FRAISQUITTANCE);
    });
    ifacture.addHandler(db::Dataset::Event::BeforePost, [&societe](db::Dataset& d) {
        // Repeats the zeroing done on insert, since a field cleared during edit would otherwise be
        // posted null.
        for (QLatin1String name : zeroAmounts)
            zeroIfEmpty(d, name);
        stampIfEmpty(d, societe);
        // Only a premium receipt's HTAXE is the program's; an invoice's is kept from its lines.
        const bool insurance = isInsurance(societe);
        // kept is rebuilt on every post, so the insurance test follows the company's current row.
        QStringList kept = {h::REGLE, h::IMPUTATION, h::REMISE, h::TVA, h::TVAREEL, h::BASERETENUE, h::MTRETENUE};
        if (insurance) {
            // With PRIMES 100, TAXE 10 and FRAISQUITTANCE 5, HTAXE is 115.
            d.setValue(h::HTAXE, d.field(h::PRIMES).asDouble() + d.field(h::TAXE).asDouble()
                                     + d.field(h::FRAISQUITTANCE).asDouble());
            // A receipt validated without leaving its date still gets its year.
            if (d.field(h::EXERCICE).isNull() && d.field(h::DATELE).asDate().isValid())
                d.setValue(h::EXERCICE, d.field(h::DATELE).asDate().year());
        } else
            kept << h::HTAXE;
        // On an insurance receipt HTAXE is written with the row; otherwise HTAXE is in the list
        // and left to the database.
        d.setNotUpdatedColumns(kept);
    });
}

void installFactureDetailRules(db::Dataset& ifacturedetail)
{
    ifacturedetail.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        // Unlike the lines of credit notes and quotes, TVAREEL and RETENUE are zeroed here too.
        for (QLatin1String name : {l::QUANTITE, l::PRIX, l::REMISE, l::TVA, l::TVAREEL, l::RETENUE})
            zeroIfEmpty(d, name);
    });
}

void installSalesDocumentRules(db::Dataset& header, const db::Dataset& societe, bool stamped)
{
    addSuspendedVat(header);
    header.addHandler(db::Dataset::Event::AfterInsert, [&societe, stamped](db::Dataset& d) {
        newDocumentDefaults(d, societe);
        // A kind that is not stamped posts TIMBRE 0, replacing the company's stamp just set by the
        // defaults.
        if (!stamped)
            d.setValue(h::TIMBRE, 0.0);
    });
    header.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        // Nothing is zeroed before a post here; the insert defaults are the only guard against
        // null amounts.
        d.setNotUpdatedColumns({h::IMPUTATION, h::REMISE, h::HTAXE, h::TVA, h::TVAREEL});
    });
}

void installSalesDocumentLineRules(db::Dataset& lines, const db::Dataset& header)
{
    lines.addHandler(db::Dataset::Event::BeforePost, [&header](db::Dataset& d) {
        for (QLatin1String name : {l::REMISE, l::TVA, l::PRIX, l::QUANTITE})
            zeroIfEmpty(d, name);
        // A line typed without a service is at its own rate.
        if (d.field(l::TVAREEL).isNull())
            d.setValue(l::TVAREEL, d.value(l::TVA));
        // Looked up on each post, so a line takes the header's current client and date.
        const auto [client, date] = headerOf(d, header, header.updateTable());
        d.setValue(l::CLIENT, client);
        // An invalid date stores MOIS and ANNEE as null, not 0.
        d.setValue(l::MOIS, date.isValid() ? QVariant(date.month()) : QVariant());
        d.setValue(l::ANNEE, date.isValid() ? QVariant(date.year()) : QVariant());
    });
}
