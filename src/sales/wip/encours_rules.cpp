#include "encours_rules.h"

#include "columns.h"
#include "db/dataset.h"

#include <QDate>
#include <QVariant>

namespace c = col::client;
namespace e = col::encoursdetail;

const QList<SearchEntry>& encoursSearches()
{
    static const QList<SearchEntry> entries = {
        {QStringLiteral("N°"), e::NUMERO, QStringLiteral("NUMERO DESC")},
        {QStringLiteral("Identité"), e::NOM, QStringLiteral("NOM DESC")},
        {QStringLiteral("Service"), QStringLiteral("Article"), QStringLiteral("Article DESC")},
    };
    return entries;
}

void applyClient(db::Dataset& item, const PickedRow& client)
{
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
    iencours.setNotUpdatedColumns({QStringLiteral("NFACTURE"), QStringLiteral("REGLE"), QStringLiteral("IMPUTATION")});
    iencours.addCalculatedField(QStringLiteral("NETAPAYER"), db::FieldType::Float);
    iencours.addHandler(db::Dataset::Event::CalcFields, [](db::Dataset& d) {
        d.setValue(QStringLiteral("NETAPAYER"), d.field(QStringLiteral("TOTAL")).asDouble()
                                                    - d.field(QStringLiteral("MTRETENUE")).asDouble());
    });
    iencours.addHandler(db::Dataset::Event::AfterOpen, [](db::Dataset& d) {
        d.field(QStringLiteral("NETAPAYER")).setDisplayFormat(QStringLiteral("# ##0.000"));
    });
    iencours.addHandler(db::Dataset::Event::AfterInsert, [](db::Dataset& d) {
        d.setValue(QStringLiteral("DATELE"), QDate::currentDate());
        d.setValue(QStringLiteral("QUANTITE"), 1.0);
    });
    iencours.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        for (const char* name : {"REMISE", "REGLE", "TVA", "PRIX", "QUANTITE", "TVAREEL", "RETENUE"})
            if (d.field(QString::fromLatin1(name)).isNull())
                d.setValue(QString::fromLatin1(name), 0.0);
    });
}
