/*
 * Keeps the rules of a work-in-progress item apart from its screens. It holds the list's search
 * entries, the copy of a chosen client onto an item, and the handlers installed on iencours.
 */
#include "encours_rules.h"

#include "columns.h"
#include "db/dataset.h"

#include <QDate>
#include <QVariant>

namespace c = col::client;
namespace e = col::encoursdetail;

const QList<SearchEntry>& encoursSearches()
{
    // Built once and shared by every caller. The service search names its column "Article" as a
    // literal.
    static const QList<SearchEntry> entries = {
        {QStringLiteral("N°"), e::NUMERO, QStringLiteral("NUMERO DESC")},
        {QStringLiteral("Identité"), e::NOM, QStringLiteral("NOM DESC")},
        {QStringLiteral("Service"), QStringLiteral("Article"), QStringLiteral("Article DESC")},
    };
    return entries;
}

void applyClient(db::Dataset& item, const PickedRow& client)
{
    // Each value is read from the picked row by column name. The client's RETENUE fills the item's
    // RETENUEON, which exemptionsOf later compares with "0".
    const auto from = [&](QLatin1String name) { return client.value(name); };
    item.setValue(e::CLIENT, from(c::CLIENT));
    item.setValue(e::NOM, from(c::IDENTITE));
    item.setValue(e::ADRESSE, from(c::ADRESSE));
    item.setValue(e::MFISCAL, from(c::MFISCAL));
    item.setValue(e::EXONORE, from(c::EXONORE));
    item.setValue(e::RETENUEON, from(c::RETENUE));
}

void installEncoursRules(db::Dataset& iencours)
{
    iencours.setNotUpdatedColumns({e::NFACTURE, e::REGLE, e::IMPUTATION});
    iencours.addCalculatedField(wip::NETAPAYER, db::FieldType::Float);
    iencours.addHandler(db::Dataset::Event::CalcFields, [](db::Dataset& d) {
        // Worked example: TOTAL 119 and MTRETENUE 1.5 give NETAPAYER 117.5.
        d.setValue(wip::NETAPAYER, d.field(e::TOTAL).asDouble() - d.field(e::MTRETENUE).asDouble());
    });
    iencours.addHandler(db::Dataset::Event::AfterOpen, [](db::Dataset& d) {
        d.field(wip::NETAPAYER).setDisplayFormat(QStringLiteral("# ##0.000"));
    });
    iencours.addHandler(db::Dataset::Event::AfterInsert, [](db::Dataset& d) {
        d.setValue(e::DATELE, QDate::currentDate());
        d.setValue(e::QUANTITE, 1.0);
    });
    iencours.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        // Null amounts become 0 before saving. QUANTITE, set to 1 on insert, is stored as 0 only
        // if the user cleared it.
        for (QLatin1String name : {e::REMISE, e::REGLE, e::TVA, e::PRIX, e::QUANTITE, e::TVAREEL, e::RETENUE})
            if (d.field(name).isNull())
                d.setValue(name, 0.0);
    });
}
