#pragma once

#include <QString>
#include <functional>

// Creates a database from the ordered files of the schema folder and, when a demonstration
// folder is given, loads its files too. Each statement is committed on its own, so that the
// next one sees the tables it needs. A failure names the file and the statement.
struct CreateOptions {
    QString schemaDir;
    QString demoDir;            // empty: no demonstration data
    bool forcedWrites = true;   // off for throw-away databases
    QString password;           // empty: the program's own (only a server checks it)
    std::function<void(const QString&)> progress; // one call per file
};
void createDatabase(const QString& file, const CreateOptions& options);

QString defaultSchemaDir();
QString defaultDemoDir();
