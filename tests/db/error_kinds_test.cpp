// Server refusals reach the program as kinds with French messages; the server's text, its code, the
// statement and the dataset travel with them.
#include "dataservice.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "error_report.h"
#include "private_server.h"
#include "settings.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ibase.h>

namespace {

// Returns the thrown db::Error, or one whose message is (no error) when nothing is thrown, so an
// accepted statement shows plainly in the failed message check.
db::Error failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const db::Error& e) {
        return e;
    }
    return db::Error(QStringLiteral("(no error)"));
}

} // namespace

TEST(ErrorKinds, StatementsRefusedByTheServer)
{
    TestDatabase base;
    base.exec("insert into devise (devise, symbole) values ('TND', 'DT')");
    base.exec("insert into client (client, identite) values (1, 'UN')");
    db::Connection& c = base.connection();
    struct Case {
        const char* sql;
        db::ErrorKind kind;
        // 0 means the code is not checked, as for the date out of range.
        long code;
        const char* message;
    };
    // Six refusals and their kinds; numeric overflow and text too long share one server code, so
    // the kind is not chosen from the code alone.
    const Case cases[] = {
        {"insert into devise (devise, symbole) values ('TND', 'X')", db::ErrorKind::DuplicateKey,
         isc_unique_key_violation, "Ce code existe déjà."},
        {"insert into devise (devise) values ('EUR')", db::ErrorKind::Required, isc_not_valid,
         "Le champ « SYMBOLE » doit être renseigné."},
        {"insert into clifacturedetail (nfacture, lg) values (99, 1)", db::ErrorKind::ForeignKey, isc_foreign_key,
         "La pièce de cette ligne n'existe plus : un autre poste l'a supprimée. La ligne n'est pas enregistrée."},
        {"update client set client = 99999999999 where client = 1", db::ErrorKind::NumericOverflow, isc_arith_except,
         "Un nombre est trop grand pour être enregistré."},
        {"update client set datereport = dateadd(9000 year to cast('01.01.2020' as date)) where client = 1",
         db::ErrorKind::DateOutOfRange, 0, "Une date est hors des limites admises."},
        {"insert into utilisateur (matricule) values ('ABC')", db::ErrorKind::TextTooLong, isc_arith_except,
         "Un texte est plus long que son champ ne le permet."},
    };
    for (const Case& k : cases) {
        // Each statement runs through a temporary Statement on the same connection.
        const db::Error e = failureOf([&] { db::Statement(c, QString::fromUtf8(k.sql)).execute(); });
        EXPECT_EQ(e.kind(), k.kind) << k.sql << "\n" << e.detail().toStdString();
        if (k.code) {
            EXPECT_EQ(e.code(), k.code) << k.sql;
        }
        EXPECT_EQ(e.message(), QString::fromUtf8(k.message)) << k.sql;
        // The statement text travels with the error, and the detail keeps the server's own text
        // apart from the French message.
        EXPECT_EQ(e.statement(), QString::fromUtf8(k.sql));
        EXPECT_FALSE(e.detail().isEmpty());
        EXPECT_NE(e.detail(), e.message());
    }
}

TEST(ErrorKinds, TwoTransactionsOnOneRow)
{
    TestDatabase base;
    base.exec("insert into client (client, identite) values (1, 'UN')");
    db::Connection other;
    other.open(base.path());
    // The first connection updates client 1 without committing, so the other connection's update
    // of the same row is refused as an update conflict.
    db::Statement(base.connection(), "update client set identite = 'A' where client = 1").execute();
    const db::Error e = failureOf([&] { db::Statement(other, "update client set identite = 'B' where client = 1").execute(); });
    EXPECT_EQ(e.kind(), db::ErrorKind::UpdateConflict) << e.detail().toStdString();
    EXPECT_TRUE(e.message().contains("un autre poste"));
}

// Every file that is no database, and a database that is not there, embedded or on a server, is
// named in French; the server's English stays as the detail.
TEST(ErrorKinds, OpeningADatabase)
{
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // A complete database file copied from a fresh TestDatabase after its connection is closed;
    // the block ends that database before the cases run.
    QByteArray whole;
    {
        TestDatabase base;
        base.connection().close();
        QFile file(base.path());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        whole = file.readAll();
    }
    // Over 100000 bytes, so a third of it is still a sizeable file that is cut short.
    ASSERT_GT(whole.size(), 100000);
    QByteArray damaged = whole;
    // The first 4096 bytes, the start of the file, are overwritten with 0xff while the rest stays
    // intact.
    damaged.replace(0, 4096, QByteArray(4096, '\xff'));
    // A folder bearing a database name, which must also count as no database.
    ASSERT_TRUE(QDir(dir.path()).mkdir("dossier.GDB"));
    // The private server lets the same files also be opened by server name.
    PrivateServer server;
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();

    struct Case {
        QString name;
        db::ErrorKind kind;
    };
    // Text, empty, cut-short and damaged files and a folder are no database, embedded or through
    // the server; a missing file is FileMissing either way; a server on a port the test expects to
    // find nothing is Unreachable.
    const Case cases[] = {
        {write("notes.GDB", QByteArray(20000, 'x')), db::ErrorKind::NotADatabase},
        {write("vide.GDB", {}), db::ErrorKind::NotADatabase},
        {write("coupee.GDB", whole.left(whole.size() / 3)), db::ErrorKind::NotADatabase},
        {write("abimee.GDB", damaged), db::ErrorKind::NotADatabase},
        {dir.filePath("dossier.GDB"), db::ErrorKind::NotADatabase},
        {dir.filePath("absente.GDB"), db::ErrorKind::FileMissing},
        {server.databaseName(dir.filePath("absente.GDB")), db::ErrorKind::FileMissing},
        {server.databaseName(dir.filePath("notes.GDB")), db::ErrorKind::NotADatabase},
        {QStringLiteral("127.0.0.1/1:") + dir.filePath("absente.GDB"), db::ErrorKind::Unreachable},
    };
    for (const Case& k : cases) {
        db::Connection c;
        const db::Error e = failureOf([&] { c.open(k.name); });
        EXPECT_EQ(e.kind(), k.kind) << k.name.toStdString() << "\n" << e.detail().toStdString();
        EXPECT_FALSE(e.detail().isEmpty());
        EXPECT_NE(e.detail(), e.message());
        // An unreachable server's message is not compared; only its kind and detail are checked.
        if (k.kind != db::ErrorKind::Unreachable) {
            EXPECT_EQ(e.message(), db::messageFor(k.kind, k.name)) << e.message().toStdString();
        }
    }
}

// A refusal the program has no sentence of its own for is still told in French, with the server's
// text under the details.
TEST(ErrorKinds, AnyOtherRefusalIsFrenchWithTheServersTextAsDetail)
{
    TestDatabase base;
    struct Case {
        QString sql;
        db::ErrorKind kind;
        const char* detail;
    };
    // A syntax error and a conversion error have no sentence of their own and become Other; a LIKE
    // pattern of 40000 characters is refused as TextTooLong and gets that kind's message.
    const Case cases[] = {
        {QStringLiteral("select from nulle part"), db::ErrorKind::Other, "Token unknown"},
        {QStringLiteral("select cast('douze' as integer) from rdb$database"), db::ErrorKind::Other, "conversion error"},
        {QStringLiteral("select count(*) from client where upper(identite) like upper('%1%')")
             .arg(QString(40000, u'A')),
         db::ErrorKind::TextTooLong, "exceeds"},
    };
    for (const Case& k : cases) {
        // Open and the first fetch both run inside the lambda, so a refusal from either is caught.
        const db::Error e = failureOf([&] {
            db::Statement st(base.connection(), k.sql);
            st.open();
            st.next();
        });
        EXPECT_EQ(e.kind(), k.kind) << k.sql.left(80).toStdString() << "\n" << e.detail().toStdString();
        EXPECT_EQ(e.message(), k.kind == db::ErrorKind::Other
                                   ? QStringLiteral("La base de données a refusé l'opération (voir les détails).")
                                   : db::messageFor(k.kind))
            << e.message().toStdString();
        EXPECT_TRUE(e.detail().contains(QLatin1String(k.detail))) << e.detail().toStdString();
        EXPECT_NE(e.detail(), e.message());
    }
}

// A settings file that exists but cannot be read is named as such, not as a missing database; the
// server's user and password come from it when given.
TEST(ErrorKinds, SettingsFile)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("CheminBase.ini");
    // A folder under the settings file's name exists but cannot be read as a file; the problem
    // names its absolute path.
    ASSERT_TRUE(QDir(dir.path()).mkdir("CheminBase.ini")); // exists, unreadable as a file
    DatabaseSettings s = readSettings(ini);
    EXPECT_EQ(s.problem, db::messageFor(db::ErrorKind::SettingsUnreadable, QFileInfo(ini).absoluteFilePath()));
    EXPECT_TRUE(s.problem.startsWith("Le fichier de paramètres")) << s.problem.toStdString();
    QDir(dir.path()).rmdir("CheminBase.ini");

    // With no file at all there is no problem, and the user and password fall back to SYSDBA and
    // the connection's default password.
    s = readSettings(ini);
    EXPECT_TRUE(s.problem.isEmpty());
    EXPECT_EQ(s.user, "SYSDBA");
    EXPECT_EQ(s.password, db::Connection::defaultPassword);

    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The password contains an equals sign and is kept whole, so only the first equals sign of a
    // line separates key and value.
    file.write("[CheminBase]\r\nRep=serveur:/srv/talvo\r\nUser=COMPTA\r\nPassword=s3cret=2\r\n");
    file.close();
    s = readSettings(ini);
    EXPECT_EQ(s.folder, "serveur:/srv/talvo");
    EXPECT_EQ(s.user, "COMPTA");
    EXPECT_EQ(s.password, "s3cret=2");
}

// A server on another machine reached with the built-in password is open to the whole network:
// the user is told once, whatever the number of connections.
TEST(ErrorKinds, BuiltInPasswordOnAServerOfAnotherMachineIsWarnedOnce)
{
    const QString builtIn = QString::fromLatin1(db::Connection::defaultPassword);
    struct Case {
        QString database;
        QString password;
        bool warned;
    };
    // Only the built-in password on a host other than this machine is warned; another password, a
    // loopback address, localhost, this machine's own host name or a local path gives no warning.
    const Case cases[] = {
        {QStringLiteral("serveur:/srv/talvo/talvoservice.GDB"), builtIn, true},
        {QStringLiteral("192.168.1.20/3051:/srv/talvo/talvoservice.GDB"), builtIn, true},
        {QStringLiteral("serveur:/srv/talvo/talvoservice.GDB"), QStringLiteral("Xk3vQ9"), false},
        {QStringLiteral("127.0.0.1/3051:/srv/talvo/talvoservice.GDB"), builtIn, false},
        {QStringLiteral("localhost:/srv/talvo/talvoservice.GDB"), builtIn, false},
        {QSysInfo::machineHostName() + QStringLiteral(":/srv/talvo/talvoservice.GDB"), builtIn, false},
        {QStringLiteral("/home/office/talvo/talvoservice.GDB"), builtIn, false},
        {QStringLiteral("C:/talvo/talvoservice.GDB"), builtIn, false},
    };
    for (const Case& c : cases) {
        // An empty text means no warning.
        const QString warning = builtInPasswordWarning(c.database, c.password);
        EXPECT_EQ(!warning.isEmpty(), c.warned) << c.database.toStdString();
        if (c.warned) {
            EXPECT_TRUE(warning.contains(QStringLiteral("mot de passe d'origine"))) << warning.toStdString();
            EXPECT_TRUE(warning.contains(QStringLiteral("setup-server.sh")));
        }
    }

    QStringList shown;
    const ErrorSink previous = setErrorSink([&](const QString& message) { shown << message; });
    // A loopback server shows nothing; three calls for the same remote server show a single
    // message, the very text builtInPasswordWarning returns.
    warnAboutBuiltInPassword(QStringLiteral("127.0.0.1:/srv/talvo/talvoservice.GDB"), builtIn);
    EXPECT_TRUE(shown.isEmpty());
    for (int i = 0; i < 3; ++i)
        warnAboutBuiltInPassword(QStringLiteral("serveur:/srv/talvo/talvoservice.GDB"), builtIn);
    setErrorSink(previous);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], builtInPasswordWarning(QStringLiteral("serveur:/srv/talvo/talvoservice.GDB"), builtIn));
}
