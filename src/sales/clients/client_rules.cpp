#include "client_rules.h"

#include "calendar_button.h"

#include "db/dataset.h"

#include <QVariant>

const QList<SearchEntry>& clientSearches()
{
    static const QList<SearchEntry> entries = {
        {QStringLiteral("Code"), QStringLiteral("CLIENT"), QStringLiteral("CLIENT DESC")},
        {QStringLiteral("Identité"), QStringLiteral("Identite"), QStringLiteral("identite DESC")},
        {QStringLiteral("Téléphone"), QStringLiteral("Telephone"), QStringLiteral("Telephone DESC")},
        {QStringLiteral("Fax"), QStringLiteral("TeleFax"), QStringLiteral("TeleFax DESC")},
    };
    return entries;
}

QString clientPickerSql(const QString& code, const QString& identity, const QString& town)
{
    return pickerFilterSql(QStringLiteral("Client"), {QStringLiteral("CLIENT"), QStringLiteral("IDENTITE"), QStringLiteral("ville")},
                           {code, identity, town}, QStringLiteral("CLient"));
}

void setUntouchedFlags(db::Dataset& clients)
{
    if (clients.state() != db::Dataset::State::Insert)
        return;
    if (clients.field(QStringLiteral("RETENUE")).isNull())
        clients.setValue(QStringLiteral("RETENUE"), QStringLiteral("0"));
    for (const char* name : {"EXONORE", "EXONERETIMBRE"})
        if (clients.field(QString::fromLatin1(name)).isNull())
            clients.setValue(QString::fromLatin1(name), 0);
}

bool applyCalendarDate(db::Dataset& clients, const QDate& date)
{
    return writeDateWhileEditing(clients, QStringLiteral("DATEREPORT"), date);
}

bool findClientByCode(db::Dataset& clients, const QString& typed)
{
    bool whole = false;
    const qlonglong code = typed.trimmed().toLongLong(&whole);
    if (!whole)
        return false;
    if (!clients.isOpen())
        clients.open();
    return clients.locate(QStringLiteral("CLIENT"), code);
}
