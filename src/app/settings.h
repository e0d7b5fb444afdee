#pragma once

#include <QString>

// The one-key settings file that names the database folder.
inline constexpr const char* settingsFile = "../CheminBase.ini";
inline constexpr const char* missingFolderText = "Vérifier le chemin de la base!";
inline constexpr const char* databaseFileName = "talvoservice.GDB";

// The value of "Rep" in section "CheminBase", or the text asking to check the path when the file,
// the section or the key is missing.
QString readDatabaseFolder(const QString& iniPath = QString::fromLatin1(settingsFile));

// The database file in that folder; "\" and "/" both separate folders.
QString databaseNameFor(const QString& folder);
