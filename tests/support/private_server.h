#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Firebird server of the test's own: its folder, configuration, security database (SYSDBA with
// the program's password) and a free port on the loopback. Stopped when destroyed.
class PrivateServer {
public:
    PrivateServer();
    ~PrivateServer();

    bool isRunning() const { return error_.isEmpty(); }
    const QString& error() const { return error_; } // why it could not start
    int port() const { return port_; }
    // The name a workstation uses for a database file served by it: "127.0.0.1/port:file".
    QString databaseName(const QString& file) const;

private:
    bool start();

    QTemporaryDir root_;
    QProcess server_;
    int port_ = 0;
    QString error_;
};
