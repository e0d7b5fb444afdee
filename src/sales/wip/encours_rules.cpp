#include "encours_rules.h"

#include "db/dataset.h"

#include <QVariant>

const QList<SearchEntry>& encoursSearches()
{
    static const QList<SearchEntry> entries = {
        {QStringLiteral("N°"), QStringLiteral("NUMERO"), QStringLiteral("NUMERO DESC")},
        {QStringLiteral("Identité"), QStringLiteral("NOM"), QStringLiteral("NOM DESC")},
        {QStringLiteral("Service"), QStringLiteral("Article"), QStringLiteral("Article DESC")},
    };
    return entries;
}

void applyClient(db::Dataset& item, const PickedRow& client)
{
    const auto from = [&](const char* name) { return client.value(QString::fromLatin1(name)); };
    item.setValue(QStringLiteral("CLIENT"), from("CLIENT"));
    item.setValue(QStringLiteral("NOM"), from("IDENTITE"));
    item.setValue(QStringLiteral("ADRESSE"), from("ADRESSE"));
    item.setValue(QStringLiteral("MFISCAL"), from("MFISCAL"));
    item.setValue(QStringLiteral("EXONORE"), from("EXONORE"));
    item.setValue(QStringLiteral("RETENUEON"), from("RETENUE"));
}
