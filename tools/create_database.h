#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Creates a database from the ordered files of the schema folder and, when a demonstration
// folder is given, loads its files too. Each statement is committed on its own, so that the
// next one sees the tables it needs. A failure names the file and the statement.
// The one user of a new company's database, who holds every right and is asked to choose another
// password at his first login.
struct FirstAdministrator {
    QString code = QStringLiteral("AD");
    QString name = QStringLiteral("ADMIN");
    QString password = QStringLiteral("ADMIN");
    QStringList rights;
};

struct CreateOptions {
    QString schemaDir;
    QStringList demoDirs;       // loaded in this order after the schema; none: no demonstration data
    bool forcedWrites = true;   // off for throw-away databases
    QString password;           // empty: the program's own (only a server checks it)
    std::function<void(const QString&)> progress; // one call per file
    std::optional<FirstAdministrator> administrator; // stored after the schema
};
void createDatabase(const QString& file, const CreateOptions& options);

QString defaultSchemaDir();
// The demonstration companies by kind: "services" (the default), "transport", "assurance". Each
// is the shared folder (currencies, the administrator) then the company's own; none for an
// unknown kind.
QStringList demoKinds();
QStringList demoDirs(const QString& kind = QStringLiteral("services"));
