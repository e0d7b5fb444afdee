/*
 * Starts a Firebird server private to the test, inside a temporary folder: it links the installed
 * server's plugins, character sets and messages into that folder, writes a configuration bound to
 * a free loopback port, creates the security database with isql through the embedded engine, then
 * starts the server and polls the port until it accepts a connection. Any failure leaves its
 * reason in error_, which isRunning reads. The destructor terminates the process and kills it if
 * it has not ended within five seconds.
 */
#include "private_server.h"

#include "db/connection.h"
#include "db/error.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

const QString serverBinary = QStringLiteral("/usr/sbin/firebird");
const QString isqlBinary = QStringLiteral("/usr/bin/isql-fb");
const QString firebirdRoot = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");

// Port 0 lets the system choose a free port; the probe closes on return, leaving that port for the
// server to bind.
int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

} // namespace

PrivateServer::PrivateServer()
{
    // A failed start can still leave the server process running, for example when it never began
    // listening, so it is killed here rather than left to outlive the fixture.
    if (!start() && server_.state() != QProcess::NotRunning) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}

PrivateServer::~PrivateServer()
{
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
}

QString PrivateServer::databaseName(const QString& file) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(port_).arg(file);
}

bool PrivateServer::start()
{
    if (!QFile::exists(serverBinary) || !QFile::exists(isqlBinary)) {
        error_ = QStringLiteral("Firebird server package not installed");
        return false;
    }
    const QDir dir(root_.path());
    dir.mkpath(QStringLiteral("lock"));
    for (const char* shared : {"plugins", "intl", "firebird.msg"})
        QFile::link(firebirdRoot + u'/' + QLatin1String(shared), dir.filePath(QLatin1String(shared)));
    QFile::copy(firebirdRoot + QStringLiteral("/plugins.conf"), dir.filePath(QStringLiteral("plugins.conf")));
    writeFile(dir.filePath(QStringLiteral("databases.conf")), {});

    // The port goes into both RemoteServicePort and IpcName, so servers started side by side also
    // get distinct local IPC names.
    port_ = freePort();
    const QString security = dir.filePath(QStringLiteral("security3.fdb"));
    const QString conf = QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\n"
                                        "SecurityDatabase = %2\nIpcName = talvo_test_%1\n"
                                        "AuthServer = Srp256, Srp\nUserManager = Srp\n")
                             .arg(port_)
                             .arg(security);
    writeFile(dir.filePath(QStringLiteral("firebird.conf")), conf.toUtf8());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // FIREBIRD points the engine at this folder's configuration and links, and FIREBIRD_LOCK keeps
    // its lock files inside the folder; isql and the server share this environment.
    env.insert(QStringLiteral("FIREBIRD"), dir.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), dir.filePath(QStringLiteral("lock")));

    // The security database, made through the embedded engine under the server's configuration.
    QProcess isql;
    isql.setProcessEnvironment(env);
    isql.start(isqlBinary, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    isql.waitForStarted();
    isql.write(QStringLiteral("create database '%1';\ncreate user SYSDBA password '%2';\ncommit;\nexit;\n")
                   .arg(security, QString::fromLatin1(db::Connection::defaultPassword))
                   .toUtf8());
    isql.closeWriteChannel();
    // Success is judged by the security file's existence, not by isql's exit status.
    if (!isql.waitForFinished(30000) || !QFile::exists(security)) {
        error_ = QStringLiteral("security database not created: ") + QString::fromLocal8Bit(isql.readAll());
        return false;
    }

    server_.setProcessEnvironment(env);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.start(serverBinary, {});
    if (!server_.waitForStarted(10000)) {
        error_ = QStringLiteral("server did not start");
        return false;
    }
    // Up to 100 tries, each a 100 ms connect plus a 100 ms pause, about 20 seconds in all; a
    // server that exits meanwhile ends the wait early.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port_));
        if (socket.waitForConnected(100))
            return true;
        if (server_.state() == QProcess::NotRunning)
            break;
        QThread::msleep(100);
    }
    error_ = QStringLiteral("server not listening: ") + QString::fromLocal8Bit(server_.readAll());
    return false;
}
