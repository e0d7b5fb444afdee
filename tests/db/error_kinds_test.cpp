// Server refusals reach the program as kinds with French messages; the server's text, its code, the
// statement and the dataset travel with them.
#include "dataservice.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "error_report.h"
#include "settings.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ibase.h>

namespace {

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
        long code;
        const char* message;
    };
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
        const db::Error e = failureOf([&] { db::Statement(c, QString::fromUtf8(k.sql)).execute(); });
        EXPECT_EQ(e.kind(), k.kind) << k.sql << "\n" << e.detail().toStdString();
        if (k.code) {
            EXPECT_EQ(e.code(), k.code) << k.sql;
        }
        EXPECT_EQ(e.message(), QString::fromUtf8(k.message)) << k.sql;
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
    db::Statement(base.connection(), "update client set identite = 'A' where client = 1").execute();
    const db::Error e = failureOf([&] { db::Statement(other, "update client set identite = 'B' where client = 1").execute(); });
    EXPECT_EQ(e.kind(), db::ErrorKind::UpdateConflict) << e.detail().toStdString();
    EXPECT_TRUE(e.message().contains("un autre poste"));
}

TEST(ErrorKinds, OpeningADatabase)
{
    QTemporaryDir dir;
    QFile text(dir.filePath("notes.GDB"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(20000, 'x'));
    text.close();
    struct Case {
        QString name;
        db::ErrorKind kind;
    };
    const Case cases[] = {
        {dir.filePath("notes.GDB"), db::ErrorKind::NotADatabase},
        {dir.filePath("absente.GDB"), db::ErrorKind::FileMissing},
        {QStringLiteral("127.0.0.1/1:") + dir.filePath("absente.GDB"), db::ErrorKind::Unreachable},
    };
    for (const Case& k : cases) {
        db::Connection c;
        const db::Error e = failureOf([&] { c.open(k.name); });
        EXPECT_EQ(e.kind(), k.kind) << k.name.toStdString() << "\n" << e.detail().toStdString();
        EXPECT_FALSE(e.detail().isEmpty());
        if (k.kind != db::ErrorKind::Unreachable) {
            EXPECT_TRUE(e.message().contains(k.name)) << e.message().toStdString();
        }
    }
}

// A settings file that exists but cannot be read is named as such, not as a missing database; the
// server's user and password come from it when given.
TEST(ErrorKinds, SettingsFile)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("CheminBase.ini");
    ASSERT_TRUE(QDir(dir.path()).mkdir("CheminBase.ini")); // exists, unreadable as a file
    DatabaseSettings s = readSettings(ini);
    EXPECT_EQ(s.problem, db::messageFor(db::ErrorKind::SettingsUnreadable, QFileInfo(ini).absoluteFilePath()));
    EXPECT_TRUE(s.problem.startsWith("Le fichier de paramètres")) << s.problem.toStdString();
    QDir(dir.path()).rmdir("CheminBase.ini");

    s = readSettings(ini);
    EXPECT_TRUE(s.problem.isEmpty());
    EXPECT_EQ(s.user, "SYSDBA");
    EXPECT_EQ(s.password, db::Connection::defaultPassword);

    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[CheminBase]\r\nRep=serveur:/srv/talvo\r\nUser=COMPTA\r\nPassword=s3cret=2\r\n");
    file.close();
    s = readSettings(ini);
    EXPECT_EQ(s.folder, "serveur:/srv/talvo");
    EXPECT_EQ(s.user, "COMPTA");
    EXPECT_EQ(s.password, "s3cret=2");
}
