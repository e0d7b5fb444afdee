#pragma once

#include <QString>
#include <QVariant>

// What this workstation's user chose and finds again next session (column widths, the folder of
// the last picture loaded): a settings file of the user's own, apart from the database settings.
QString userPreferencesFile();
QVariant userPreference(const QString& key, const QVariant& fallback = {});
void setUserPreference(const QString& key, const QVariant& value);
