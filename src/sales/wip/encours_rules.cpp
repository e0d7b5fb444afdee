#include "encours_rules.h"

#include "columns.h"
#include "db/dataset.h"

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
