/*
 * Keeps the client file's rules as free functions over a db::Dataset that the list, picker and
 * edit screens call. The search labels and the picker statement set up searching.
 * setUntouchedFlags runs when a new row is accepted. applyCalendarDate and findClientByCode act on
 * the dataset's current state.
 */
#include "client_rules.h"

#include "calendar_button.h"
#include "columns.h"

#include "db/dataset.h"

#include <QVariant>

namespace c = col::client;

const QList<SearchEntry>& clientSearches()
{
    // Built once on the first call; every later call returns a reference to the same list.
    static const QList<SearchEntry> entries = {
        {QStringLiteral("Code"), c::CLIENT, QStringLiteral("CLIENT DESC")},
        {QStringLiteral("Identité"), QStringLiteral("Identite"), QStringLiteral("identite DESC")},
        {QStringLiteral("Téléphone"), QStringLiteral("Telephone"), QStringLiteral("Telephone DESC")},
        {QStringLiteral("Fax"), QStringLiteral("TeleFax"), QStringLiteral("TeleFax DESC")},
    };
    return entries;
}

SearchStatement clientPickerSql(const QString& code, const QString& identity, const QString& town)
{
    return pickerFilterSql(QStringLiteral("Client"), {c::CLIENT, c::IDENTITE, QStringLiteral("ville")},
                           {code, identity, town}, QStringLiteral("CLient"));
}

void setUntouchedFlags(db::Dataset& clients)
{
    if (clients.state() != db::Dataset::State::Insert)
        return;
    // RETENUE gets the text "0", while the two exemption flags below get the number 0.
    if (clients.field(c::RETENUE).isNull())
        clients.setValue(c::RETENUE, QStringLiteral("0"));
    for (QLatin1String name : {c::EXONORE, c::EXONERETIMBRE})
        if (clients.field(name).isNull())
            clients.setValue(name, 0);
}

bool applyCalendarDate(db::Dataset& clients, const QDate& date)
{
    return writeDateWhileEditing(clients, c::DATEREPORT, date);
}

bool findClientByCode(db::Dataset& clients, const QString& typed)
{
    bool whole = false;
    // " 12 " trims to "12" and gives 12. "12a" or an empty box sets whole to false, so the dataset
    // is never touched.
    const qlonglong code = typed.trimmed().toLongLong(&whole);
    if (!whole)
        return false;
    // A closed dataset is opened first, so a code typed before the clients list was ever shown can
    // still be located.
    if (!clients.isOpen())
        clients.open();
    return clients.locate(c::CLIENT, code);
}
