// The daily backup job that the set-up script installs: one new file, the newest 14 kept.
#include "program_run.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList backupsIn(const QString& folder)
{
    // Only backup files match, so notes.txt is ignored. The date and time in each name make name
    // order the same as age order.
    return QDir(folder).entryList({QStringLiteral("talvoservice-*.fbk")}, QDir::Files, QDir::Name);
}

ProgramRun runJob(const QString& database, const QString& folder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The job finds talvo-admin through TALVO_ADMIN and gets the server password through
    // ISC_PASSWORD.
    env.insert(QStringLiteral("TALVO_ADMIN"), QStringLiteral(TALVO_ADMIN_PROGRAM));
    env.insert(QStringLiteral("ISC_PASSWORD"), QStringLiteral("plumtrove"));
    return runProgram(QStringLiteral("bash"), {scriptPath(QStringLiteral("daily-backup.sh")), database, folder}, env);
}

} // namespace

TEST(DailyBackup, AddsOneBackupAndKeepsTheNewestFourteenButKeepsEverythingWhenItFails)
{
    TestDatabase database(TestDatabase::Content::Schema);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("sauvegardes"));
    QDir().mkpath(folder);
    // Fifteen empty old backups, days 01 to 15. The padding (3 becomes "03") keeps name order
    // equal to date order.
    for (int day = 1; day <= 15; ++day) {
        QFile old(QStringLiteral("%1/talvoservice-2020-01-%2_020000.fbk").arg(folder).arg(day, 2, 10, QChar(u'0')));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    }
    // A file that is not a backup must survive the pruning.
    QFile other(folder + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    // A missing database fails the job, and all 15 old backups are still there.
    const ProgramRun failed = runJob(dir.filePath(QStringLiteral("absente.GDB")), folder);
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.err.contains(QStringLiteral("Base introuvable"))) << failed.err.toStdString();
    EXPECT_EQ(backupsIn(folder).size(), 15);

    const ProgramRun done = runJob(database.path(), folder);
    ASSERT_EQ(done.status, 0) << done.all().toStdString();
    const QStringList kept = backupsIn(folder);
    // 15 old files plus the new one make 16. Keeping the newest 14 removes days 01 and 02, so day
    // 03 comes first.
    ASSERT_EQ(kept.size(), 14);
    EXPECT_EQ(kept.first(), QStringLiteral("talvoservice-2020-01-03_020000.fbk"));
    // The last name is the new backup. Its size shows a real backup was written, not an empty
    // file.
    EXPECT_GT(QFileInfo(folder + u'/' + kept.last()).size(), 10000);
    EXPECT_TRUE(other.exists());
}
