#pragma once

#include <QString>

// The one-key settings file that names the database folder.
inline constexpr const char* settingsFile = "../CheminBase.ini";
inline constexpr const char* missingFolderText = "Vérifier le chemin de la base!";
inline constexpr const char* databaseFileName = "talvoservice.GDB";

// What section "CheminBase" of the settings file says: the folder ("Rep", or the text asking to
// check the path when the file, the section or the key is missing), and the server's user and
// password ("User", "Password", the program's own when absent).
struct DatabaseSettings {
    QString folder;
    QString user;
    QString password;
    QString problem; // a French message when the file exists but cannot be read
};
DatabaseSettings readSettings(const QString& iniPath = QString::fromLatin1(settingsFile));
QString readDatabaseFolder(const QString& iniPath = QString::fromLatin1(settingsFile));

// The database file in that folder; "\" and "/" both separate folders.
QString databaseNameFor(const QString& folder);

// A server on another machine that still takes the built-in password is open to anyone on the
// network who has the program. The warning for a database reached with that password, or empty;
// warnAboutBuiltInPassword reports it once in the process.
QString builtInPasswordWarning(const QString& database, const QString& password);
void warnAboutBuiltInPassword(const QString& database, const QString& password);
