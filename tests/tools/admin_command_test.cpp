// talvo-admin as an administrator runs it: exit status 0 on success, 1 on a failure, 2 on a wrong
// use, and French messages.
#include "db/connection.h"
#include "db/statement.h"
#include "program_run.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(AdminCommand, ExitStatusesAndMessages)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("société.gdb"));
    const struct {
        const char* what;
        QStringList arguments;
        int status;
        const char* said; // part of the output
    } cases[] = {
        {"no command", {}, 2, "Usage"},
        {"unknown command", {"effacer"}, 2, "Usage"},
        {"create without a file", {"create"}, 2, "Usage"},
        {"create with an unknown option", {"create", base, "--vite"}, 2, "Usage"},
        {"create", {"create", base, "--demo"}, 0, "Base créée"},
        {"create over an existing file", {"create", base}, 1, "existe déjà"},
        {"create in a missing folder", {"create", dir.filePath("absent/x.gdb")}, 1, "absent/x.gdb"},
        {"backup of a missing database", {"backup", dir.filePath("absente.gdb"), dir.filePath("a.fbk")}, 1, "introuvable"},
        {"words", {"words", "12,5"}, 0, "Douze"},
        {"words of no amount", {"words", "nan"}, 1, "n'est pas un montant"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runAdmin(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.all().toStdString();
        EXPECT_TRUE(run.all().contains(QString::fromUtf8(c.said))) << c.what << ": " << run.all().toStdString();
        if (c.status != 0) {
            EXPECT_TRUE(run.out.isEmpty()) << c.what << ": failures go to the error output";
        }
    }

    // The database made by "create --demo" holds the demonstration company.
    db::Connection conn;
    conn.open(base);
    db::Statement st(conn, "select count(*) from client");
    st.open();
    ASSERT_TRUE(st.next());
    EXPECT_GT(st.value(0).toInt(), 0);
}

// A machine left on the plain C locale (a service, a cron job) still names a folder with an accent.
TEST(AdminCommand, AnAccentedFolderIsReachedUnderThePlainLocale)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Société")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ISC_PASSWORD"));
    for (const char* name : {"LANG", "LC_CTYPE", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    const QString base = dir.filePath(QStringLiteral("Société/talvoservice.GDB"));
    const ProgramRun run = runProgram(QStringLiteral(TALVO_ADMIN_PROGRAM), {"create", base}, env);
    EXPECT_EQ(run.status, 0) << run.all().toStdString();
    EXPECT_TRUE(QFile::exists(base));
}
