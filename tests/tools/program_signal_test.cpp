// The desktop program ends on SIGTERM and SIGINT while its login dialog is up: at once, normally,
// with the database detached and whole.
#include "db/connection.h"
#include "db/statement.h"
#include "test_database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Whether the process holds the file open: its database is attached.
bool holdsFile(qint64 pid, const QString& path)
{
    // The links in /proc/PID/fd point at resolved paths, so the database path is made canonical
    // before comparing.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    // Each entry is a symbolic link to a file the process holds open; any link to the database
    // means it is attached.
    for (const QFileInfo& fd : fds.entryInfoList(QDir::NoDotAndDotDot | QDir::System | QDir::Files))
        if (fd.symLinkTarget() == canonical)
            return true;
    return false;
}

} // namespace

TEST(ProgramSignals, SigtermAndSigintEndTheProgramWithinTwoSeconds)
{
    // Each signal gets a fresh copy of the demonstration base in its own folder, so the second run
    // never meets the first one's file.
    for (const int signal : {SIGTERM, SIGINT}) {
        QTemporaryDir dir;
        TestDatabase demo(TestDatabase::Content::Demo);
        const QString folder = dir.filePath(QStringLiteral("base"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString database = folder + QStringLiteral("/talvoservice.GDB");
        ASSERT_TRUE(QFile::copy(demo.path(), database));
        QFile ini(dir.filePath(QStringLiteral("CheminBase.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The settings file points Rep at the folder that holds the copy; the program is started
        // from the "travail" folder beside it.
        ini.write(QStringLiteral("[CheminBase]\nRep=%1\n").arg(folder).toUtf8());
        ini.close();
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("travail"))));

        QProcess program;
        program.setWorkingDirectory(dir.filePath(QStringLiteral("travail")));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TALVO_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted(10000));

        // Attached, then the login dialog shows.
        QElapsedTimer clock;
        clock.start();
        // Waits up to 60 s for the database to be open, checking every 50 ms, and stops early if
        // the program ends.
        while (!holdsFile(program.processId(), database) && clock.elapsed() < 60000 &&
               program.state() == QProcess::Running)
            QThread::msleep(50);
        ASSERT_TRUE(holdsFile(program.processId(), database)) << "the program never opened its database";
        // The 1.5 s pause gives the login dialog time to show; the program must still be running
        // after it.
        QThread::msleep(1500);
        ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();

        clock.restart();
        ::kill(pid_t(program.processId()), signal);
        const bool ended = program.waitForFinished(2000);
        const qint64 took = clock.elapsed();
        // A program still running is killed, so that it does not outlive the test; the
        // expectations below then report the failure.
        if (!ended) {
            program.kill();
            program.waitForFinished(5000);
        }
        EXPECT_TRUE(ended) << "signal " << signal << ": still running after 2 s";
        EXPECT_LE(took, 2000);
        // A normal exit with code 0 shows that the signal was handled, not that it killed the
        // process.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "signal " << signal;
        EXPECT_EQ(program.exitCode(), 0) << "signal " << signal;

        // Detached and whole: another connection opens it and reads it.
        db::Connection conn;
        // A fresh connection that opens and reads the file shows that the program detached it and
        // left it whole.
        conn.open(database);
        db::Statement st(conn, "select count(*) from utilisateur");
        st.open();
        ASSERT_TRUE(st.next());
        EXPECT_GT(st.value(0).toInt(), 0);
    }
}
