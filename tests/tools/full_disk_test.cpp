// Every file talvo-admin writes is whole or absent: on a disk that fills up while it writes, the
// command fails with a French message and leaves nothing behind. The disk is a tiny memory disk,
// mounted in a private mount namespace so that it vanishes with the command.
#include "program_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs talvo-admin with arguments on a full disk mounted at folder (one 4 KiB page left free) and
// then lists what the folder holds, after a line "--".
ProgramRun onFullDisk(const QString& folder, const QStringList& arguments)
{
    QString command = QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$1\" || exit 99; "
                                     "head -c 61440 /dev/zero > \"$1/remplissage\"; shift; "
                                     "\"$@\"; status=$?; echo --; ls -A \"$0\" 2>/dev/null; exit $status");
    // $0 is the folder again, for the listing after the shift.
    return runProgram(QStringLiteral("unshare"), QStringList{"-m", "sh", "-c", command, folder, folder,
                                                              QStringLiteral(TALVO_ADMIN_PROGRAM)}
                                                      + arguments);
}

QStringList leftIn(const ProgramRun& run)
{
    return run.out.section(QStringLiteral("--\n"), -1).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(FullDisk, NoCommandLeavesAPartFileAndEachSaysSoInFrench)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("demo.gdb"));
    const QString disk = dir.filePath(QStringLiteral("disque"));
    ASSERT_TRUE(QDir().mkpath(disk));
    const ProgramRun probe = runProgram(QStringLiteral("unshare"), {"-m", "sh", "-c", "mount -t tmpfs tmpfs \"$0\"", disk});
    if (probe.status != 0)
        GTEST_SKIP() << "mounting a memory disk is not permitted here: " << probe.all().toStdString();
    ASSERT_EQ(runAdmin({"create", base, "--demo"}).status, 0);

    const struct {
        const char* what;
        QStringList arguments;
    } cases[] = {
        {"invoice PDF", {"invoice", base, "1", "--out", disk + "/facture.pdf"}},
        {"invoice rich text", {"invoice", base, "1", "--out", disk + "/facture.rtf"}},
        {"invoice spreadsheet", {"invoice", base, "1", "--out", disk + "/facture.xlsx"}},
        {"report PDF", {"report", base, "factures-non-reglees", "--out", disk + "/etat.pdf"}},
        {"report rich text", {"report", base, "factures-non-reglees", "--out", disk + "/etat.rtf"}},
        {"report spreadsheet", {"report", base, "factures-non-reglees", "--out", disk + "/etat.xlsx"}},
        {"declaration", {"tej", base, "--year", "2026", "--month", "11", "--out", disk}},
    };
    for (const auto& c : cases) {
        const ProgramRun run = onFullDisk(disk, c.arguments);
        EXPECT_EQ(run.status, 1) << c.what << ": " << run.all().toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("le disque est plein"))) << c.what << ": " << run.err.toStdString();
        EXPECT_EQ(leftIn(run), QStringList{QStringLiteral("remplissage")}) << c.what << ": " << run.all().toStdString();
    }
    // The same commands on a disk with room write their files.
    const ProgramRun room = runAdmin({"invoice", base, "1", "--out", dir.filePath("facture.pdf")});
    EXPECT_EQ(room.status, 0) << room.all().toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("facture.pdf")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".facture")), QStringList());
}
