#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

class Connection;

// What the system tables say of one table: enough to generate its update statements.
struct TableColumn {
    QString name;
    int charLength = 0; // characters of a text column, 0 otherwise
    bool notNull = false;
    bool computed = false;
};

struct TableInfo {
    QString name;
    std::vector<TableColumn> columns;
    QStringList key; // primary key columns in order

    const TableColumn* column(const QString& name) const;
};

TableInfo readTableInfo(Connection& connection, const QString& table); // throws if unknown
// The same, read once per attachment: the program never changes the schema.
const TableInfo& tableInfo(Connection& connection, const QString& table);

} // namespace db
