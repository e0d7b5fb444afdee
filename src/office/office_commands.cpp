#include "office_commands.h"

#include "db/connection.h"
#include "db/error.h"
#include "wipe.h"

#include <QFileInfo>
#include <QTextStream>

QString officeUsage()
{
    return QStringLiteral("  talvo-admin wipe BASE --movements|--all\n"
                          "      efface les pièces et mouvements (--movements) ou toutes les données saisies (--all) ;\n"
                          "      la société, les devises et les utilisateurs restent. Rien n'est demandé.\n");
}

int runWipeCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 2 || (args[1] != QLatin1String("--movements") && args[1] != QLatin1String("--all"))) {
        err << officeUsage();
        return 2;
    }
    const QString database = args[0];
    if (!database.contains(QLatin1Char(':')) && !QFileInfo::exists(database)) {
        err << "La base n'existe pas : " << database << "\n";
        return 1;
    }
    const WipeKind kind = args[1] == QLatin1String("--all") ? WipeKind::All : WipeKind::Movements;
    db::Connection connection;
    connection.open(database, QString::fromLatin1(db::Connection::defaultUser),
                    qEnvironmentVariable("ISC_PASSWORD", QString::fromLatin1(db::Connection::defaultPassword)));
    wipeDatabase(connection, kind);
    out << (kind == WipeKind::All ? "Initialisation complète effectuée : " : "Initialisation des mouvements effectuée : ")
        << database << "\n";
    return 0;
}
