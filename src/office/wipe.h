#pragma once

#include <QString>

namespace db {
class Connection;
}

// The two wipes the database holds (INITIALISATIONMVT, INITIALISATION), run as one unit of work.
enum class WipeKind { Movements, All };
void wipeDatabase(db::Connection& connection, WipeKind kind);

// The right a user needs to wipe, as to run a script.
inline const QString wipeRight = QStringLiteral("Paramètres");
// The password the wipe screen asks for (the server's default one, as it always was).
inline const QString wipePassword = QStringLiteral("plumtrove");
