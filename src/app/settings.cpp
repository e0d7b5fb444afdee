/*
 * Reads CheminBase.ini into DatabaseSettings, builds the database file path from its folder, and
 * warns once when a remote server is reached with the built-in password. readSettings starts from
 * defaults and overrides them only with keys found in the [CheminBase] section. A missing file,
 * section or key therefore leaves its default in place, and only an unreadable file sets problem.
 */
#include "settings.h"

#include "db/connection.h"
#include "db/error.h"
#include "error_report.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QSysInfo>

// Read by hand: the folder is written with backslashes, which an INI reader would take for escapes.
DatabaseSettings readSettings(const QString& iniPath)
{
    DatabaseSettings out;
    out.folder = QString::fromUtf8(missingFolderText);
    out.user = QString::fromLatin1(db::Connection::defaultUser);
    out.password = QString::fromLatin1(db::Connection::defaultPassword);
    QFile file(iniPath);
    // A missing file is not a problem: the defaults are returned with problem empty.
    if (!file.exists())
        return out;
    if (QFileInfo(iniPath).isDir() || !file.open(QIODevice::ReadOnly)) {
        out.problem = db::messageFor(db::ErrorKind::SettingsUnreadable, QFileInfo(iniPath).absoluteFilePath());
        return out;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Bytes that are not valid UTF-8 make the whole file decode as Latin-1.
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);

    bool inSection = false;
    bool folderFound = false;
    // Trimming each line also drops the carriage return of CRLF files.
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            // Every header switches sections, so keys under any other section are skipped; the
            // name itself ignores case.
            inSection = line.compare(QStringLiteral("[CheminBase]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines with no "=" and lines that start with one.
        if (!inSection || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // The first Rep wins, while a later User or Password replaces an earlier one; empty User
        // or Password values keep the default.
        if (key.compare(QStringLiteral("Rep"), Qt::CaseInsensitive) == 0 && !folderFound) {
            out.folder = value;
            folderFound = true;
        } else if (key.compare(QStringLiteral("User"), Qt::CaseInsensitive) == 0 && !value.isEmpty()) {
            out.user = value;
        } else if (key.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0 && !value.isEmpty()) {
            out.password = value;
        }
    }
    return out;
}

QString readDatabaseFolder(const QString& iniPath)
{
    return readSettings(iniPath).folder;
}

QString databaseNameFor(const QString& folder)
{
    QString path = folder;
    // Example: "C:\Data\\" becomes "C:/Data", then "C:/Data/talvoservice.GDB".
    path.replace(u'\\', u'/');
    while (path.endsWith(u'/'))
        path.chop(1);
    return path + u'/' + QString::fromLatin1(databaseFileName);
}

QString builtInPasswordWarning(const QString& database, const QString& password)
{
    // "host:path" or "host/port:path"; a drive letter is no host.
    const qsizetype colon = database.indexOf(u':');
    // A colon at index 1 is a drive letter, as in "C:/base"; no colon, or no built-in password,
    // means no warning.
    if (colon <= 1 || password != QLatin1String(db::Connection::defaultPassword))
        return {};
    // Example: "srv/3050:/base/x.gdb" gives the host "srv".
    const QString host = database.left(colon).section(u'/', 0, 0).toLower();
    // Servers on this same machine need no warning.
    if (host == QLatin1String("localhost") || host.startsWith(QLatin1String("127.")) || host == QLatin1String("::1")
        || host == QSysInfo::machineHostName().toLower())
        return {};
    return QStringLiteral("Le serveur %1 accepte le mot de passe d'origine de SYSDBA : tout poste du réseau qui a ce "
                          "programme peut lire et modifier les données, mots de passe compris. Sur le serveur, lancez "
                          "scripts/setup-server.sh, puis recopiez les lignes User= et Password= qu'il affiche dans le "
                          "fichier CheminBase.ini de chaque poste.")
        .arg(database.left(colon));
}

void warnAboutBuiltInPassword(const QString& database, const QString& password)
{
    // The flag is set only when a warning is actually reported, so a later remote connection can
    // still warn.
    static bool warned = false;
    const QString warning = builtInPasswordWarning(database, password);
    if (warning.isEmpty() || warned)
        return;
    warned = true;
    reportError(warning);
}
