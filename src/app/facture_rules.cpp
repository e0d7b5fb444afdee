/*
 * Installs the rules of the ifacture and ifacturedetail datasets as event handlers: a calculated
 * NETAPAYER, defaults for a new invoice, and the zeroing of empty amounts before every post. The
 * header's handlers keep a reference to the societe dataset and read its current row, so societe
 * must outlive ifacture. Before each post, the handler also decides which columns the update
 * leaves out, depending on whether the company's activity is insurance.
 */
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

// A name the dataset lacks is skipped, so one list serves tables whose columns differ; only a null
// value is replaced, and a value already set is kept.
void zeroIfEmpty(db::Dataset& d, const char* name)
{
    if (db::Field* f = d.findField(QString::fromLatin1(name)); f && f->isNull())
        f->setValue(0.0);
}

// The company's TIMBRE is copied only into an empty field, and only while the company dataset is
// open on a row; otherwise the field stays as it is.
void stampIfEmpty(db::Dataset& d, const db::Dataset& societe)
{
    if (!d.field(QStringLiteral("TIMBRE")).isNull() || !societe.isOpen() || societe.currentRow() < 0)
        return;
    d.setValue(QStringLiteral("TIMBRE"), societe.field(QStringLiteral("TIMBRE")).asDouble());
}

bool isInsurance(const db::Dataset& societe)
{
    // The trimmed activity type must equal "Assurance" exactly, case included.
    return societe.isOpen() && societe.currentRow() >= 0
           && societe.field(QStringLiteral("TYPEACTIVITE")).asString().trimmed() == QLatin1String("Assurance");
}

} // namespace

void installFactureRules(db::Dataset& ifacture, const db::Dataset& societe)
{
    ifacture.addCalculatedField(QStringLiteral("NETAPAYER"), db::FieldType::Float);
    // Recomputed on each CalcFields event: TOTAL 1000 with MTRETENUE 15 shows NETAPAYER 985.
    ifacture.addHandler(db::Dataset::Event::CalcFields, [](db::Dataset& d) {
        d.setValue(QStringLiteral("NETAPAYER"),
                   d.field(QStringLiteral("TOTAL")).asDouble() - d.field(QStringLiteral("MTRETENUE")).asDouble());
    });
    ifacture.addHandler(db::Dataset::Event::AfterOpen, [](db::Dataset& d) {
        d.field(QStringLiteral("NETAPAYER")).setDisplayFormat(QStringLiteral("# ##0.000"));
    });
    ifacture.addHandler(db::Dataset::Event::AfterInsert, [&societe](db::Dataset& d) {
        d.setValue(QStringLiteral("NTYPE"), 1);
        d.setValue(QStringLiteral("DATELE"), QDate::currentDate());
        for (const char* name : zeroAmounts)
            zeroIfEmpty(d, name);
        // FRAISQUITTANCE is zeroed here but is not in zeroAmounts, so a later post leaves it empty
        // if the user cleared it.
        zeroIfEmpty(d, "FRAISQUITTANCE");
        stampIfEmpty(d, societe);
    });
    ifacture.addHandler(db::Dataset::Event::BeforePost, [&societe](db::Dataset& d) {
        for (const char* name : zeroAmounts)
            zeroIfEmpty(d, name);
        stampIfEmpty(d, societe);
        // Only a premium receipt's HTAXE is the program's; an invoice's is kept from its lines.
        const bool insurance = isInsurance(societe);
        // The post's update leaves these columns out; the list is rebuilt on every post because
        // HTAXE joins it only for a company that is not in insurance.
        QStringList kept = {QStringLiteral("REGLE"), QStringLiteral("IMPUTATION"), QStringLiteral("REMISE"),
                            QStringLiteral("TVA"), QStringLiteral("TVAREEL"), QStringLiteral("BASERETENUE"),
                            QStringLiteral("MTRETENUE")};
        // For an insurance company HTAXE is derived: PRIMES 100 plus TAXE 5 plus FRAISQUITTANCE 2
        // stores 107.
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
        // Detail lines get no insert defaults; only their empty numbers are zeroed before each
        // post.
        for (const char* name : {"QUANTITE", "PRIX", "REMISE", "TVA", "TVAREEL", "RETENUE"})
            zeroIfEmpty(d, name);
    });
}
