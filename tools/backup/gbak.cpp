/*
 * Locates and runs Firebird's gbak as a child process, and turns its text into a French sentence
 * for the usual failures. runGbak finds the program through gbakProgram, passes the login to the
 * child through ISC_USER and ISC_PASSWORD in its environment, merges its output and error streams,
 * and waits with no time limit. gbakFailureCause then scans that merged text. isServerName tells a
 * server name from a local path by where the first colon falls.
 */
#include "gbak.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Looks the program up on PATH first. The fixed path is only a fallback, and runGbak checks that
// it is executable before starting anything.
QString gbakProgram()
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    if (!found.isEmpty())
        return found;
    return QStringLiteral("/usr/bin/gbak");
}

} // namespace

// The first colon must come after index 1. "srv:/data/x.fdb" has it at 3, so it is a server name.
// "C:\x.fdb" has it at 1 and "/data/x.fdb" has none (-1), so both are local paths.
bool isServerName(const QString& database)
{
    // "C:..." would be a drive letter; a host name is longer than one letter.
    return database.indexOf(u':') > 1;
}

GbakRun runGbak(const QStringList& arguments, const GbakLogin& login)
{
    GbakRun run;
    const QString program = gbakProgram();
    if (!QFileInfo(program).isExecutable()) {
        run.output = QStringLiteral("Le programme gbak est introuvable : installez le paquet firebird3.0-utils.");
        return run;
    }
    QProcess gbak;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), login.user);
    env.insert(QStringLiteral("ISC_PASSWORD"), login.password);
    // Keeps gbak's messages in the untranslated C locale, the form that the English texts of
    // gbakFailureCause are matched against.
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    gbak.setProcessEnvironment(env);
    // Output and errors arrive in one stream, which is read once by readAll after gbak finishes.
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    gbak.start(program, arguments);
    if (!gbak.waitForStarted(10000)) {
        run.output = QStringLiteral("gbak n'a pas pu être lancé : ") + gbak.errorString();
        return run;
    }
    // gbak is given no input. With the channel closed, any read of its standard input meets end of
    // file instead of blocking.
    gbak.closeWriteChannel();
    gbak.waitForFinished(-1); // a large database takes as long as it takes
    run.output = QString::fromLocal8Bit(gbak.readAll()).trimmed();
    // A crash counts as a failure even when the exit code reads 0.
    run.ok = gbak.exitStatus() == QProcess::NormalExit && gbak.exitCode() == 0;
    return run;
}

QString gbakFailureCause(const QString& output)
{
    struct Cause {
        const char* text;
        const char* sentence;
    };
    // Checked in order with case ignored, and the first text found wins. More specific texts
    // therefore come before broad ones such as "in use".
    static const Cause causes[] = {
        {"already exists", "La base existe déjà : ajoutez --replace pour la remplacer."},
        {"Unable to complete network request",
         "Le serveur ne répond pas : vérifiez son nom, son port et qu'il est démarré."},
        {"user name and password are not defined",
         "Le serveur refuse le mot de passe de SYSDBA : indiquez le bon avec --password."},
        {"No such file or directory", "Fichier ou dossier introuvable : vérifiez le chemin."},
        {"Permission denied", "Accès refusé au fichier ou au dossier : vérifiez ses droits."},
        {"already opened with engine instance",
         "Un autre programme a cette base ouverte : fermez Talvo Services, ou, si c'est un serveur Firebird, "
         "passez par lui (127.0.0.1:CHEMIN au lieu de CHEMIN)."},
        {"in use", "La base est ouverte par des postes : fermez le programme sur chaque poste."},
        {"not a valid database", "Ce fichier n'est pas une base Firebird."},
        {"expected backup", "Ce fichier n'est pas une sauvegarde Firebird."},
        {"Invalid backup", "Ce fichier n'est pas une sauvegarde Firebird complète."},
        {"unexpected end of file", "La sauvegarde est incomplète."},
        {"Backup incomplete", "La sauvegarde est incomplète."},
    };
    for (const Cause& c : causes)
        if (output.contains(QLatin1String(c.text), Qt::CaseInsensitive))
            return QString::fromUtf8(c.sentence);
    return QString();
}
