/*
 * Reads and writes single values in an INI file under the user's writable config location. Each
 * call opens its own temporary QSettings on that file, so nothing is held between calls.
 */
#include "user_preferences.h"

#include <QSettings>
#include <QStandardPaths>

QString userPreferencesFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/preferences.ini");
}

QVariant userPreference(const QString& key, const QVariant& fallback)
{
    return QSettings(userPreferencesFile(), QSettings::IniFormat).value(key, fallback);
}

void setUserPreference(const QString& key, const QVariant& value)
{
    QSettings(userPreferencesFile(), QSettings::IniFormat).setValue(key, value);
}
