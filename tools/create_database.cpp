/*
 * Builds a new database by running the SQL files of each folder in name order through one
 * connection: the schema folder first, then each demonstration folder, then optionally the first
 * administrator's rows. After the connection is closed it turns forced writes on. Each file's text
 * is split by splitSqlScript, and every statement is committed on its own. A failing statement's
 * error is rethrown with the file name and the first 400 characters of the statement. demoDirs
 * maps a demonstration kind to the shared folder followed by the company's own.
 */
#include "create_database.h"

#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "sql_script.h"

#include <QDir>
#include <QFile>

namespace {

// Files run sorted by name, so their names set the order of the schema. progress is called once
// per file, before that file's statements run. A missing folder or an unreadable file throws and
// stops the whole creation.
void runFolder(db::Connection& connection, const QString& folder, const CreateOptions& options)
{
    const QDir dir(folder);
    if (!dir.exists())
        throw db::Error(QStringLiteral("Dossier introuvable : %1").arg(folder));
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw db::Error(QStringLiteral("Lecture impossible : %1").arg(file.fileName()));
        if (options.progress)
            options.progress(name);
        for (const QString& statement : splitSqlScript(QString::fromUtf8(file.readAll()))) {
            try {
                connection.executeAndCommit(statement);
            } catch (const db::Error& e) {
                // Keeps the kind, detail and code of the original error and only widens the
                // message, to "NAME.sql : message" followed by a new line and the statement's
                // start.
                throw db::Error(e.kind(), QStringLiteral("%1 : %2\n%3").arg(name, e.message(), statement.left(400)),
                                e.detail(), e.code());
            }
        }
    }
}

// One prepared statement is reused for every menu in rights, and a single commit comes after the
// user and all his rights are inserted.
void addAdministrator(db::Connection& connection, const FirstAdministrator& admin)
{
    db::Statement user(connection, QStringLiteral("insert into UTILISATEUR (MATRICULE, IDENTITE, MOTPASSE, "
                                                  "ADMINISTRATEUR, MOTPASSEACHANGER) values (?, ?, ?, '1', 'O')"));
    user.setParam(0, admin.code);
    user.setParam(1, admin.name);
    user.setParam(2, admin.password);
    user.execute();
    db::Statement right(connection,
                        QStringLiteral("insert into UTILISATEURAUTORISATION (MATRICULE, MENU) values (?, ?)"));
    for (const QString& menu : admin.rights) {
        right.setParam(0, admin.code);
        right.setParam(1, menu);
        right.execute();
    }
    connection.commit();
}

} // namespace

void createDatabase(const QString& file, const CreateOptions& options)
{
    // An empty password falls back to the program's own default.
    const QString password =
        options.password.isEmpty() ? QString::fromLatin1(db::Connection::defaultPassword) : options.password;
    const QString user = QString::fromLatin1(db::Connection::defaultUser);
    db::Connection connection;
    connection.create(file, false, user, password);
    runFolder(connection, options.schemaDir, options);
    for (const QString& folder : options.demoDirs)
        runFolder(connection, folder, options);
    if (options.administrator)
        addAdministrator(connection, *options.administrator);
    // Forced writes are set after the connection is closed, through a separate call that takes the
    // file name.
    connection.close();
    if (options.forcedWrites)
        db::Connection::setForcedWrites(file, true, user, password);
}

QString defaultSchemaDir()
{
    return QStringLiteral(TALVO_SOURCE_DIR "/db/schema");
}

QStringList demoKinds()
{
    return {QStringLiteral("services"), QStringLiteral("transport"), QStringLiteral("assurance")};
}

QStringList demoDirs(const QString& kind)
{
    const QString db = QStringLiteral(TALVO_SOURCE_DIR "/db/");
    // An unknown kind leaves own empty and yields an empty list, which create treats as no
    // demonstration.
    const QString own = kind == QLatin1String("services")    ? QStringLiteral("demo")
                        : kind == QLatin1String("transport") ? QStringLiteral("demo-transport")
                        : kind == QLatin1String("assurance") ? QStringLiteral("demo-assurance")
                                                             : QString();
    if (own.isEmpty())
        return {};
    return {db + QStringLiteral("demo-common"), db + own};
}
