#include "facture_rules.h"

#include "db/dataset.h"

#include <QDate>

namespace {

// The amounts a new row starts with at 0 and a post never leaves empty (FRAISQUITTANCE only on
// insert: a receipt's fees may stay unknown).
const char* const zeroAmounts[] = {"REMISE", "HTAXE", "TVA", "REGLE", "TVAREEL", "BASERETENUE",
                                   "MTRETENUE", "MONTANTREGLE", "PRIMES", "FONDS", "RETENUSCOMMISSION",
                                   "COMMISSIONRISTOURNE", "DEPENSECOMMISSION", "DEPENSERISTOURNE",
                                   "CAPITALASSURE", "TAXE"};

void zeroIfEmpty(db::Dataset& d, const char* name)
{
    if (db::Field* f = d.findField(QString::fromLatin1(name)); f && f->isNull())
        f->setValue(0.0);
}

void stampIfEmpty(db::Dataset& d, const db::Dataset& societe)
{
    if (!d.field(QStringLiteral("TIMBRE")).isNull() || !societe.isOpen() || societe.currentRow() < 0)
        return;
    d.setValue(QStringLiteral("TIMBRE"), societe.field(QStringLiteral("TIMBRE")).asDouble());
}

bool isInsurance(const db::Dataset& societe)
{
    return societe.isOpen() && societe.currentRow() >= 0
           && societe.field(QStringLiteral("TYPEACTIVITE")).asString().trimmed() == QLatin1String("Assurance");
}

// What every sales document starts with: type 1, today, its empty amounts 0, the company's stamp duty.
void newDocumentDefaults(db::Dataset& d, const db::Dataset& societe)
{
    d.setValue(QStringLiteral("NTYPE"), 1);
    d.setValue(QStringLiteral("DATELE"), QDate::currentDate());
    for (const char* name : zeroAmounts)
        zeroIfEmpty(d, name);
    stampIfEmpty(d, societe);
}

// The line's header as the screen holds it, or as it is stored when the screen is elsewhere.
std::pair<QVariant, QDate> headerOf(const db::Dataset& line, const db::Dataset& header, const QString& table)
{
    const QVariant number = line.value(QStringLiteral("NFACTURE"));
    if (header.isOpen() && header.currentRow() >= 0 && header.value(QStringLiteral("NFACTURE")) == number)
        return {header.value(QStringLiteral("CLIENT")), header.field(QStringLiteral("DATELE")).asDate()};
    db::Dataset stored(line.connection(), QStringLiteral("QueryEntete"));
    stored.setSql(QStringLiteral("select client, datele from %1 where nfacture = :numero").arg(table));
    stored.setParam(0, number);
    stored.open();
    if (stored.isEmpty())
        return {};
    return {stored.value(QStringLiteral("CLIENT")), stored.field(QStringLiteral("DATELE")).asDate()};
}

} // namespace

void installFactureRules(db::Dataset& ifacture, const db::Dataset& societe)
{
    ifacture.addCalculatedField(QStringLiteral("NETAPAYER"), db::FieldType::Float);
    ifacture.addHandler(db::Dataset::Event::CalcFields, [](db::Dataset& d) {
        d.setValue(QStringLiteral("NETAPAYER"),
                   d.field(QStringLiteral("TOTAL")).asDouble() - d.field(QStringLiteral("MTRETENUE")).asDouble());
    });
    ifacture.addHandler(db::Dataset::Event::AfterOpen, [](db::Dataset& d) {
        d.field(QStringLiteral("NETAPAYER")).setDisplayFormat(QStringLiteral("# ##0.000"));
    });
    ifacture.addHandler(db::Dataset::Event::AfterInsert, [&societe](db::Dataset& d) {
        newDocumentDefaults(d, societe);
        zeroIfEmpty(d, "FRAISQUITTANCE");
    });
    ifacture.addHandler(db::Dataset::Event::BeforePost, [&societe](db::Dataset& d) {
        for (const char* name : zeroAmounts)
            zeroIfEmpty(d, name);
        stampIfEmpty(d, societe);
        // Only a premium receipt's HTAXE is the program's; an invoice's is kept from its lines.
        const bool insurance = isInsurance(societe);
        QStringList kept = {QStringLiteral("REGLE"), QStringLiteral("IMPUTATION"), QStringLiteral("REMISE"),
                            QStringLiteral("TVA"), QStringLiteral("TVAREEL"), QStringLiteral("BASERETENUE"),
                            QStringLiteral("MTRETENUE")};
        if (insurance)
            d.setValue(QStringLiteral("HTAXE"), d.field(QStringLiteral("PRIMES")).asDouble()
                                                    + d.field(QStringLiteral("TAXE")).asDouble()
                                                    + d.field(QStringLiteral("FRAISQUITTANCE")).asDouble());
        else
            kept << QStringLiteral("HTAXE");
        d.setNotUpdatedColumns(kept);
    });
}

void installFactureDetailRules(db::Dataset& ifacturedetail)
{
    ifacturedetail.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        for (const char* name : {"QUANTITE", "PRIX", "REMISE", "TVA", "TVAREEL", "RETENUE"})
            zeroIfEmpty(d, name);
    });
}

void installSalesDocumentRules(db::Dataset& header, const db::Dataset& societe)
{
    header.addHandler(db::Dataset::Event::AfterInsert,
                      [&societe](db::Dataset& d) { newDocumentDefaults(d, societe); });
    header.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        d.setNotUpdatedColumns({QStringLiteral("IMPUTATION"), QStringLiteral("REMISE"), QStringLiteral("HTAXE"),
                                QStringLiteral("TVA"), QStringLiteral("TVAREEL")});
    });
}

void installSalesDocumentLineRules(db::Dataset& lines, const db::Dataset& header)
{
    lines.addHandler(db::Dataset::Event::BeforePost, [&header](db::Dataset& d) {
        for (const char* name : {"REMISE", "TVA", "PRIX", "QUANTITE"})
            zeroIfEmpty(d, name);
        // A line typed without a service is at its own rate.
        if (d.field(QStringLiteral("TVAREEL")).isNull())
            d.setValue(QStringLiteral("TVAREEL"), d.value(QStringLiteral("TVA")));
        const auto [client, date] = headerOf(d, header, header.updateTable());
        d.setValue(QStringLiteral("CLIENT"), client);
        d.setValue(QStringLiteral("MOIS"), date.isValid() ? QVariant(date.month()) : QVariant());
        d.setValue(QStringLiteral("ANNEE"), date.isValid() ? QVariant(date.year()) : QVariant());
    });
}
