#pragma once

#include <QString>
#include <QStringList>

// Runs Firebird's gbak. A database name that is a plain path is opened by gbak's embedded engine
// (no password is checked); "host:path" or "host/port:path" goes through that server, with the
// user and password given here (passed in the environment, not on the command line).
struct GbakRun {
    bool ok = false;
    QString output; // gbak's own text, for the detail of a message
};

struct GbakLogin {
    QString user;
    QString password;
};

bool isServerName(const QString& database);
GbakRun runGbak(const QStringList& arguments, const GbakLogin& login);

// A French sentence for the usual causes of a failure, from gbak's text; empty when none applies.
QString gbakFailureCause(const QString& output);
