// The server set-up script on a private Firebird instance: two workstations work through the
// server it prepared, from the lines it printed; a second run changes nothing, a run with another
// password changes only the password.
#include "dataservice.h"
#include "db/connection.h"
#include "db/error.h"
#include "error_report.h"
#include "program_run.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>

namespace {

// Listening on port 0 lets the system pick a free port. The probe closes on return, which frees
// the port for the script until something else takes it.
int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    return probe.serverPort();
}

// Signal 0 only checks that the process exists. A zombie, whose state after the command name's ")"
// is Z, no longer runs and counts as gone.
bool processGone(pid_t pid)
{
    return kill(pid, 0) != 0 || fileBytes(QStringLiteral("/proc/%1/stat").arg(pid)).contains(") Z ");
}

// A configuration folder, a data folder and a port of the test's own; the server that the
// script starts there is stopped at the end.
class PrivateInstance {
public:
    // The destructor body runs before root_ is destroyed, so the pid file is read while the
    // temporary folder still exists. Without a pid, there is nothing to stop.
    ~PrivateInstance()
    {
        const pid_t pid = fileBytes(path(QStringLiteral("firebird/firebird.pid"))).trimmed().toInt();
        if (pid <= 0)
            return;
        // Asks the server to stop, waits up to 150 × 100 ms = 15 s, then kills it.
        kill(pid, SIGTERM);
        for (int i = 0; i < 150 && !processGone(pid); ++i)
            QThread::msleep(100);
        if (!processGone(pid))
            kill(pid, SIGKILL);
    }

    ProgramRun setup(const QStringList& extra = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removed so the script does not inherit a password from the test's environment.
        env.remove(QStringLiteral("ISC_PASSWORD"));
        // The configuration, the data folder and the port all belong to this instance.
        const QStringList arguments{scriptPath(QStringLiteral("setup-server.sh")),
                                    QStringLiteral("--no-system"),
                                    QStringLiteral("--config"), path(QStringLiteral("firebird")),
                                    QStringLiteral("--port"), QString::number(port),
                                    QStringLiteral("--folder"), path(QStringLiteral("donnees")),
                                    QStringLiteral("--admin"), QStringLiteral(TALVO_ADMIN_PROGRAM)};
        // The test's own options come after the fixed ones.
        return runProgram(QStringLiteral("bash"), arguments + extra, env);
    }
    QString path(const QString& name) const { return root_.filePath(name); }

    // Picked once, when the instance is built; every run of the script uses this same port.
    const int port = freePort();

private:
    QTemporaryDir root_;
};

// The lines printed for the workstations' settings file: from "[CheminBase]" to the empty line.
QString settingsBlock(const QString& out)
{
    // Output without the header gives an empty block.
    const qsizetype start = out.indexOf(QStringLiteral("[CheminBase]"));
    if (start < 0)
        return QString();
    const qsizetype end = out.indexOf(QStringLiteral("\n\n"), start);
    // With no blank line after the header, -1 takes the rest of the output. Otherwise the block
    // stops just before the blank line.
    return out.mid(start, end < 0 ? -1 : end - start);
}

// The settings block with the server's address in place of its name, as printed below it.
QString byAddress(const QString& out)
{
    // MultilineOption lets ^ and $ match each line, so only the Rep= line is replaced.
    const QRegularExpression rep(QStringLiteral("^Rep=.*$"), QRegularExpression::MultilineOption);
    // The last line of the trimmed output is the Rep= line written with the server's address.
    const QString addressLine = out.trimmed().section(u'\n', -1);
    QString block = settingsBlock(out);
    return block.replace(rep, addressLine);
}

// A workstation: the program's data module started in a working folder whose parent holds the
// settings file.
std::unique_ptr<TDataservice> workstation(const QString& folder, const QString& settings)
{
    // The module is started from "programme", and the settings file is written in its parent.
    QDir().mkpath(folder + QStringLiteral("/programme"));
    QFile ini(folder + QStringLiteral("/CheminBase.ini"));
    // nullptr when the settings file cannot be written. The newline ends the last line.
    if (!ini.open(QIODevice::WriteOnly) || ini.write(settings.toUtf8() + '\n') < 0)
        return nullptr;
    ini.close();
    const QString before = QDir::currentPath();
    // The working directory is changed only while the module is built, then restored for the rest
    // of the test.
    QDir::setCurrent(folder + QStringLiteral("/programme"));
    auto module = std::make_unique<TDataservice>(nullptr);
    QDir::setCurrent(before);
    return module;
}

bool hasClient(TDataservice& module, const QString& name)
{
    db::Dataset& clients = module.dataset(QStringLiteral("iclient"));
    // Reopened so that rows posted by another workstation are read again.
    clients.reopen();
    return clients.locate(QStringLiteral("IDENTITE"), name);
}

} // namespace

TEST(SetupServer, TwoWorkstationsWorkThroughThePrintedLinesAndASecondRunChangesNothing)
{
    QStringList errors;
    // Errors are collected instead of shown; the previous sink is put back at the end.
    const ErrorSink previous = setErrorSink([&](const QString& message) { errors << message; });
    PrivateInstance instance;

    const ProgramRun first = instance.setup({QStringLiteral("--demo")});
    ASSERT_EQ(first.status, 0) << first.all().toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("Le serveur est prêt."))) << first.out.toStdString();
    const QString howToLogIn = QStringLiteral("Pour entrer dans le programme : utilisateur ADMIN, mot de passe ADMIN.");
    EXPECT_TRUE(first.out.contains(howToLogIn)) << first.out.toStdString();
    const QString settings = settingsBlock(first.out);
    ASSERT_TRUE(settings.startsWith(QStringLiteral("[CheminBase]\nRep="))) << first.out.toStdString();
    // Without --password the server gets one of its own, printed for the workstations, kept where
    // only its owner reads it; the built-in one no longer opens it.
    const QRegularExpression login(QStringLiteral("\nUser=SYSDBA\nPassword=([A-Za-z0-9]{16,})$"));
    // The generated password is the last line of the block: 16 or more letters and digits.
    const QString password = login.match(settings).captured(1);
    ASSERT_FALSE(password.isEmpty()) << settings.toStdString();
    EXPECT_NE(password, QString::fromLatin1(db::Connection::defaultPassword));
    const QFileInfo saved(instance.path(QStringLiteral("firebird/SYSDBA.password")));
    EXPECT_TRUE(fileBytes(saved.filePath()).contains(password.toLatin1()));
    // Read and write for the owner only.
    EXPECT_EQ(saved.permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    {
        // The database name comes from the first line after "Rep=".
        const QString database = databaseNameFor(settings.section(QStringLiteral("Rep="), 1).section(u'\n', 0, 0));
        db::Connection builtIn;
        try {
            builtIn.open(database);
            // Reaching this line means the built-in password was accepted.
            ADD_FAILURE() << "the built-in password opens the server";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.kind(), db::ErrorKind::Login) << e.detail().toStdString();
        }
    }

    const QString client = QStringLiteral("CLIENT DU SERVEUR");
    {
        // One workstation names the server, the other gives its network address.
        const auto byName = workstation(instance.path(QStringLiteral("poste1")), settings);
        const auto other = workstation(instance.path(QStringLiteral("poste2")), byAddress(first.out));
        // Neither workstation reported an error while its module started.
        ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        ASSERT_TRUE(byName->connection().isOpen() && other->connection().isOpen());
        // The demonstration holds one company, seen the same way from each workstation.
        EXPECT_EQ(byName->Isociete().rowCount(), 1);
        EXPECT_EQ(other->Isociete().rowCount(), 1);

        db::Dataset& clients = byName->dataset(QStringLiteral("iclient"));
        clients.open();
        // A client posted through one workstation is found through the other, since both use the
        // server's database.
        clients.append();
        clients.setValue(QStringLiteral("IDENTITE"), client);
        clients.post();
        EXPECT_TRUE(hasClient(*other, client));
    }

    const ProgramRun second = instance.setup({QStringLiteral("--demo")});
    ASSERT_EQ(second.status, 0) << second.all().toStdString();
    EXPECT_TRUE(second.out.contains(QStringLiteral("Tout était déjà en place"))) << second.out.toStdString();
    // The kept database has its own users, so the login hint is not printed again.
    EXPECT_FALSE(second.out.contains(howToLogIn)) << "the base kept has the users it has";
    // Lines starting "\n  + " mark changes made by the script: none here, and exactly one on the
    // run with a new password.
    EXPECT_FALSE(second.out.contains(QStringLiteral("\n  + "))) << second.out.toStdString();
    // An identical block means the password was kept.
    EXPECT_EQ(settingsBlock(second.out), settings);
    {
        const auto again = workstation(instance.path(QStringLiteral("poste1")), settings);
        ASSERT_TRUE(again->connection().isOpen()) << errors.join(u'\n').toStdString();
        EXPECT_TRUE(hasClient(*again, client));
    }

    // The third run, without --demo, changes only the password.
    const ProgramRun third = instance.setup({QStringLiteral("--password"), QStringLiteral("Autre-2")});
    ASSERT_EQ(third.status, 0) << third.all().toStdString();
    EXPECT_EQ(third.out.count(QStringLiteral("\n  + ")), 1) << third.out.toStdString();
    EXPECT_TRUE(settingsBlock(third.out).endsWith(QStringLiteral("\nUser=SYSDBA\nPassword=Autre-2")))
        << third.out.toStdString();
    const QString database = databaseNameFor(settings.section(QStringLiteral("Rep="), 1).section(u'\n', 0, 0));
    db::Connection connection;
    EXPECT_NO_THROW(connection.open(database, QStringLiteral("SYSDBA"), QStringLiteral("Autre-2")));
    connection.close();
    // Both the built-in password and the earlier generated one are now refused.
    EXPECT_THROW(connection.open(database), db::Error);
    EXPECT_THROW(connection.open(database, QStringLiteral("SYSDBA"), password), db::Error);
    setErrorSink(previous);
}

TEST(SetupServer, RefusesWithAFrenchMessageAndStatusOne)
{
    PrivateInstance instance;
    // The test holds the instance's port. The last case, with no options, must hit it, while the
    // others expect their own message even though the port is taken for them too.
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::Any, quint16(instance.port)));

    struct Case {
        QStringList arguments;
        const char* message;
    };
    // A folder without a full path, a password with a quote, a non-numeric port and an unknown
    // option are each refused.
    const Case cases[] = {
        {{QStringLiteral("--port"), QStringLiteral("30x")}, "port invalide"},
        {{QStringLiteral("--folder"), QStringLiteral("donnees")}, "chemin complet"},
        {{QStringLiteral("--password"), QStringLiteral("mot'de")}, "mot de passe refusé"},
        {{QStringLiteral("--inconnue")}, "option inconnue"},
        {{}, "déjà pris par un autre programme"}, // the port the test holds
    };
    for (const Case& c : cases) {
        const ProgramRun run = instance.setup(c.arguments);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_TRUE(run.err.contains(QStringLiteral("ERREUR : ")) && run.err.contains(QString::fromUtf8(c.message)))
            << c.message << ": " << run.err.toStdString();
    }
}
