// talvo-admin tells in French what the engine refuses: a database another program holds, a path
// the system cannot take.
#include "db/connection.h"
#include "db/error.h"
#include "program_run.h"
#include "test_database.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The engine inside a program holds its database alone: a second program is told why, and how
// several workstations share one database.
TEST(FrenchErrors, ADatabaseAnotherProgramHoldsIsNamedAsSuch)
{
    TestDatabase demo(TestDatabase::Content::Demo);
    demo.connection(); // held by this process
    QTemporaryDir dir;
    const ProgramRun run =
        runAdmin({QStringLiteral("invoice"), demo.path(), QStringLiteral("1"), QStringLiteral("--out"),
                  dir.filePath(QStringLiteral("facture.pdf"))});
    EXPECT_EQ(run.status, 1) << run.all().toStdString();
    EXPECT_TRUE(run.err.contains(db::messageFor(db::ErrorKind::HeldByAnotherProgram, demo.path())))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("plusieurs postes")) && run.err.contains(QStringLiteral("README")));
    EXPECT_FALSE(run.err.contains(QStringLiteral("engine instance"))) << run.err.toStdString();
}

TEST(FrenchErrors, APathTooLongForTheSystemIsRefusedInFrenchWithTheServersTextAsDetail)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString(100000, u'a') + QStringLiteral(".GDB"));
    const ProgramRun run = runAdmin({QStringLiteral("create"), path});
    EXPECT_EQ(run.status, 1) << run.all().left(500).toStdString();
    const QString first = run.err.section(u'\n', 0, 0);
    EXPECT_TRUE(first.startsWith(QStringLiteral("La base de données")) || first.startsWith(QStringLiteral("Le fichier")))
        << first.left(300).toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("\nDétail : "))) << run.err.left(500).toStdString();
}
