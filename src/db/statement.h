#pragma once

#include "column.h"

#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
class IStatus;
}

namespace db {

class Connection;

// A prepared statement. Parameters are given by position (0-based) or by name (":NAME" in the text;
// a name may appear several times). A select is read with open() and next(); an executable
// procedure's output parameters are read with value() after execute().
class Statement {
public:
    Statement(Connection& connection, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    const QString& sql() const { return sql_; }
    int paramCount() const { return int(params_.size()); }
    const QStringList& paramNames() const { return paramNames_; } // one per position, empty if positional
    bool hasParam(const QString& name) const;
    void setParam(int position, const QVariant& value);
    void setParam(const QString& name, const QVariant& value); // every position with that name
    QVariant param(int position) const { return params_.at(position); }

    bool isSelect() const;
    // A select reads; anything else writes, in the write transaction. A procedure that only reads
    // can be marked so.
    void setReading(bool reading) { reading_ = reading; }
    void execute();          // a statement that returns at most one row (its outputs, if any)
    void open();             // a select: opens the cursor
    bool next();             // fetches the next row into the output message; false at the end
    void closeCursor();
    bool isCursorOpen() const { return cursor_ != nullptr; }
    int rowsAffected() const { return rowsAffected_; }

    const std::vector<Column>& columns() const { return columns_; }
    int columnIndex(const QString& name) const; // -1 if absent; case-insensitive
    QVariant value(int column) const;           // of the current row
    QVariant value(const QString& name) const;
    const unsigned char* message() const { return out_.data(); }

    Connection& connection() const { return connection_; }

private:
    void run();
    void openCursor();
    void prepareInput(std::vector<unsigned char>& buffer, Firebird::IMessageMetadata*& meta);
    void checkTextSizes() const;

    Connection& connection_;
    QString sql_;
    Firebird::IStatement* statement_ = nullptr;
    Firebird::IResultSet* cursor_ = nullptr;
    Firebird::IMessageMetadata* inMeta_ = nullptr;
    Firebird::IMessageMetadata* outMeta_ = nullptr;
    Firebird::IStatus* fetchStatus_ = nullptr; // kept from one row to the next
    QStringList paramNames_;
    std::vector<QVariant> params_;
    std::vector<Column> columns_;
    std::vector<unsigned char> out_;
    int rowsAffected_ = 0;
    bool haveRow_ = false;
    bool reading_ = true;
};

// Reads one value of a result message as a Qt value (blobs are read through the connection).
QVariant decodeValue(Connection& connection, const Column& column, const unsigned char* message);

} // namespace db
