// talvo-admin backup and restore, over gbak: embedded files and a server's.
#include "db/connection.h"
#include "db/dataset.h"
#include "private_server.h"
#include "program_run.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

// Every row of every table, one text per row, sorted: databases holding the same rows compare equal.
std::map<QString, QStringList> everyRow(db::Connection& connection)
{
    // Keyed by table name. std::map keeps the names in order, so two databases compare table by
    // table.
    std::map<QString, QStringList> tables;
    db::Dataset names(connection, QStringLiteral("tables"));
    // Only user tables are kept: the system flag is 0 or null, and views (which have view BLR) are
    // left out. Names are trimmed because the engine pads them with blanks.
    names.setSql(QStringLiteral("select trim(rdb$relation_name) from rdb$relations "
                                "where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null"));
    names.open();
    // Every row is fetched before rowCount is read.
    names.fetchAll();
    for (int r = 0; r < names.rowCount(); ++r) {
        const QString table = names.value(r, 0).toString();
        db::Dataset rows(connection, table);
        rows.setSql(QStringLiteral("select * from ") + table);
        rows.open();
        rows.fetchAll();
        // operator[] adds an empty list even for a table with no rows, so empty tables still count
        // in the map's size.
        QStringList& texts = tables[table];
        for (int i = 0; i < rows.rowCount(); ++i) {
            QStringList cells;
            for (int f = 0; f < rows.fieldCount(); ++f) {
                const QVariant v = rows.value(i, f);
                // Binary values are written as hex so their bytes compare as text: the bytes 0x01
                // 0xff become "01ff".
                cells << (v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                              : v.toString());
            }
            // A row becomes one text with its cells joined by '|', for example "1|DUPONT|".
            texts << cells.join(u'|');
        }
        // Sorting makes the engine's return order irrelevant: only the same rows, counted with
        // duplicates, compare equal.
        texts.sort();
    }
    return tables;
}

// Counts the rows over all tables. The tests use it to make sure a comparison is not between two
// nearly empty databases.
int rowTotal(const std::map<QString, QStringList>& tables)
{
    int total = 0;
    for (const auto& [name, rows] : tables)
        total += int(rows.size());
    return total;
}

void expectSameRows(const std::map<QString, QStringList>& actual, const std::map<QString, QStringList>& expected)
{
    // A fatal assertion here only leaves this helper, not the calling test. Equal sizes plus every
    // expected table being found means both hold the same set of tables.
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [table, rows] : expected) {
        const auto found = actual.find(table);
        ASSERT_NE(found, actual.end()) << table.toStdString();
        // Reports the row counts, since whole row lists would be too long to print.
        EXPECT_TRUE(found->second == rows) << table.toStdString() << ": " << found->second.size() << " rows instead of "
                                           << rows.size();
    }
}

} // namespace

TEST(BackupRestore, DemonstrationDatabaseRestoredUnderAnotherNameThroughAServerHasEveryTableWithTheSameRows)
{
    TestDatabase demo(TestDatabase::Content::Demo);
    QTemporaryDir dir;
    const QString backup = dir.filePath(QStringLiteral("demo.fbk"));
    // Saved by gbak's embedded engine: nothing else has the file open.
    const ProgramRun saved = runAdmin({QStringLiteral("backup"), demo.path(), backup});
    // Every output is printed on failure, so the cause is shown.
    ASSERT_EQ(saved.status, 0) << saved.all().toStdString();
    EXPECT_TRUE(saved.out.contains(QStringLiteral("Sauvegarde faite"))) << saved.out.toStdString();
    // No side file named after the backup with ".en-cours" may remain after a backup that
    // succeeded.
    EXPECT_FALSE(QFile::exists(backup + QStringLiteral(".en-cours")));

    PrivateServer server;
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    // The copy is named through the private server, so the restore goes over the server under a
    // new file name.
    const QString copy = server.databaseName(dir.filePath(QStringLiteral("copie.GDB")));
    const ProgramRun restored = runAdmin({QStringLiteral("restore"), backup, copy});
    ASSERT_EQ(restored.status, 0) << restored.all().toStdString();

    const auto original = everyRow(demo.connection());
    // These floors make the comparison meaningful: two empty databases would also hold "the same
    // rows".
    ASSERT_GT(original.size(), 20u);
    ASSERT_GT(rowTotal(original), 50);
    // A connection of its own opens the restored copy.
    db::Connection copyConnection;
    copyConnection.open(copy);
    expectSameRows(everyRow(copyConnection), original);
}

TEST(BackupRestore, NothingIsOverwrittenWithoutReplaceNorByAnIncompleteBackupAndReplaceRestoresTheRows)
{
    TestDatabase demo(TestDatabase::Content::Demo);
    // Holds only the schema; it serves as a target that must come out unchanged.
    TestDatabase other(TestDatabase::Content::Schema);
    QTemporaryDir dir;
    const QString backup = dir.filePath(QStringLiteral("demo.fbk"));
    ASSERT_EQ(runAdmin({QStringLiteral("backup"), demo.path(), backup}).status, 0);
    PrivateServer server;
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    const QString served = dir.filePath(QStringLiteral("serveur.GDB"));
    // The server's copy serves as the target of the case "restore over a server's database".
    ASSERT_EQ(runAdmin({QStringLiteral("restore"), backup, server.databaseName(served)}).status, 0);

    // The server attaches to its file to find that it exists, which moves counters in the file's
    // header: there the rows are compared instead of the bytes.
    // A backup that fails is written aside: the earlier one stays and nothing is left half-way.
    const QString unreadable = dir.filePath(QStringLiteral("illisible.GDB"));
    {
        // 8192 bytes of 'x' are no database, so backing this file up fails.
        QFile file(unreadable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'x'));
    }
    // what labels the case; sameBytes names the file whose bytes must not change, or is empty when
    // bytes cannot be compared; says lists texts the error output must contain.
    struct Case {
        const char* what;
        QStringList arguments;
        QString sameBytes;
        QStringList says;
    };
    // The refusal names the existing target and points to --replace.
    const QStringList existing{QStringLiteral("existe déjà"), QStringLiteral("--replace")};
    const Case cases[] = {
        {"restore over a database file", {QStringLiteral("restore"), backup, other.path()}, other.path(), existing},
        {"restore over a server's database", {QStringLiteral("restore"), backup, server.databaseName(served)}, {}, existing},
        {"backup over an earlier backup", {QStringLiteral("backup"), other.path(), backup}, backup, existing},
        {"backup of an unreadable base over an earlier backup",
         {QStringLiteral("backup"), unreadable, backup, QStringLiteral("--replace")}, backup,
         {QStringLiteral("La sauvegarde de %1 a échoué.").arg(unreadable)}},
    };
    for (const Case& c : cases) {
        // Read for every case, but compared only when sameBytes is set.
        const QByteArray before = fileBytes(c.sameBytes);
        const ProgramRun run = runAdmin(c.arguments);
        // Each case is a refusal or a failure, so each exits with status 1.
        EXPECT_EQ(run.status, 1) << c.what;
        for (const QString& says : c.says)
            EXPECT_TRUE(run.err.contains(says)) << c.what << ": " << run.err.toStdString();
        if (!c.sameBytes.isEmpty()) {
            // The non-empty check keeps a file that could not be read from matching another empty
            // read.
            EXPECT_TRUE(!before.isEmpty() && fileBytes(c.sameBytes) == before) << c.what;
        }
    }
    // None of the refused or failed runs leaves an ".en-cours" file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.en-cours")}, QDir::Files), QStringList());
    const auto demoRows = everyRow(demo.connection());
    {
        db::Connection connection;
        connection.open(server.databaseName(served));
        // The refused restore over the server's copy left its rows as they were.
        expectSameRows(everyRow(connection), demoRows);
    }

    // A backup that stops half-way is found out before the database is dropped.
    const QString half = dir.filePath(QStringLiteral("moitie.fbk"));
    {
        // The first half of a valid backup stands for one that stopped part-way.
        const QByteArray whole = fileBytes(backup);
        QFile file(half);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(whole.left(whole.size() / 2));
    }
    const QByteArray before = fileBytes(other.path());
    // Even with --replace, the truncated backup must fail before the target is touched, and the
    // message must say the target was not touched.
    const ProgramRun incomplete = runAdmin({QStringLiteral("restore"), half, other.path(), QStringLiteral("--replace")});
    EXPECT_EQ(incomplete.status, 1);
    EXPECT_TRUE(incomplete.err.contains(QStringLiteral("n'a pas été touchée"))) << incomplete.err.toStdString();
    EXPECT_TRUE(fileBytes(other.path()) == before);

    // With the whole backup and --replace, the schema-only database ends up holding the
    // demonstration's rows.
    const ProgramRun replaced =
        runAdmin({QStringLiteral("restore"), backup, other.path(), QStringLiteral("--replace")});
    ASSERT_EQ(replaced.status, 0) << replaced.all().toStdString();
    expectSameRows(everyRow(other.connection()), demoRows);
}

// gbak writes a backup over any file it is given: a database given as the target, even the one
// being saved, is refused whatever --replace says, and still opens with its rows.
TEST(BackupRestore, ABackupIsNeverWrittenOverADatabase)
{
    TestDatabase demo(TestDatabase::Content::Demo);
    TestDatabase other(TestDatabase::Content::Schema);
    const auto demoRows = everyRow(demo.connection());
    // Both connections are closed so that talvo-admin's embedded engine can attach. An open
    // connection in this process would hold the file.
    demo.connection().close();
    other.connection().close();
    struct Case {
        const char* what;
        QString from;
        QString to;
        const char* message;
    };
    // Each case is tried without and with --replace, and each expects status 1, its message and
    // the target's bytes unchanged.
    const Case cases[] = {
        {"onto itself", demo.path(), demo.path(), "sur la base elle-même"},
        {"onto another database", demo.path(), other.path(), "est une base de données"},
        {"from another database onto it", other.path(), demo.path(), "est une base de données"},
    };
    for (const Case& c : cases) {
        for (const bool replace : {false, true}) {
            const QByteArray before = fileBytes(c.to);
            QStringList arguments{QStringLiteral("backup"), c.from, c.to};
            if (replace)
                arguments << QStringLiteral("--replace");
            const ProgramRun run = runAdmin(arguments);
            EXPECT_EQ(run.status, 1) << c.what << " " << replace << ": " << run.all().toStdString();
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << c.what << ": " << run.err.toStdString();
            // The target database is byte for byte as it was.
            EXPECT_TRUE(fileBytes(c.to) == before) << c.what << " " << replace;
        }
    }
    db::Connection connection;
    // A fresh connection shows the demonstration still opens and still has all its rows.
    connection.open(demo.path());
    expectSameRows(everyRow(connection), demoRows);
}

// A backup that stops half-way, restored under a new name, leaves no database behind: one would
// open as an empty company.
TEST(BackupRestore, AFailedRestoreUnderANewNameLeavesNoFile)
{
    TestDatabase demo(TestDatabase::Content::Demo);
    QTemporaryDir dir;
    const QString backup = dir.filePath(QStringLiteral("demo.fbk"));
    ASSERT_EQ(runAdmin({QStringLiteral("backup"), demo.path(), backup}).status, 0);
    const QString half = dir.filePath(QStringLiteral("moitie.fbk"));
    {
        const QByteArray whole = fileBytes(backup);
        QFile file(half);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Three quarters of the backup: a 1000-byte file gives 750 bytes, enough for the restore
        // to start before it fails.
        file.write(whole.left(whole.size() * 3 / 4));
    }
    PrivateServer server;
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    const QString local = dir.filePath(QStringLiteral("locale.GDB"));
    const QString served = dir.filePath(QStringLiteral("servie.GDB"));
    // Tried once as a local file and once through the server's name.
    for (const QString& target : {local, server.databaseName(served)}) {
        const ProgramRun run = runAdmin({QStringLiteral("restore"), half, target});
        EXPECT_EQ(run.status, 1) << target.toStdString() << ": " << run.all().toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("a échoué"))) << run.err.toStdString();
    }
    // Neither failed restore left a database file behind.
    EXPECT_FALSE(QFile::exists(local));
    EXPECT_FALSE(QFile::exists(served));
}
