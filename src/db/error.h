#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// What went wrong, as the program reacts to it; the French message shown to the user follows from it.
enum class ErrorKind {
    Other,
    DuplicateKey,       // a primary or unique key already taken
    UpdateConflict,     // another workstation holds or changed the row (update conflict, deadlock)
    ForeignKey,         // a line whose document does not exist
    Required,           // a column that must hold a value (not null, validation)
    NumericOverflow,
    DateOutOfRange,
    TextTooLong,
    ConnectionLost,
    Unreachable,        // no server at the address given
    NotADatabase,
    FileMissing,
    HeldByAnotherProgram, // an embedded database another process has open
    NoPermission,       // on the database file, or on a table
    Login,              // server user or password refused
    RowChanged,         // a column being changed no longer holds the value the edit started from
    RowGone,            // the row was deleted or renumbered by another workstation
    SettingsUnreadable,
    RuleRefused,        // one of the program's own rules refuses the operation; the message says why
};

// Every failure of the data layer. The message is French and is what the user is shown; for a
// database failure the server's own text stays as the detail, with its error code, and the dataset
// and statement where it happened.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : Error(ErrorKind::Other, message) {}
    Error(ErrorKind kind, const QString& message, const QString& detail = {}, long code = 0)
        : std::runtime_error(message.toStdString()), kind_(kind), code_(code), message_(message), detail_(detail)
    {
    }

    // From the server's status: the kind from its codes, the French message from the kind.
    static Error fromServer(long code, ErrorKind kind, const QString& serverText, const QString& column = {});

    ErrorKind kind() const { return kind_; }
    long code() const { return code_; } // the server's first error code, 0 for our own errors
    const QString& message() const { return message_; }
    const QString& detail() const { return detail_; }
    const QString& column() const { return column_; } // the column a server refusal names, if any
    const QString& dataset() const { return dataset_; }
    const QString& statement() const { return statement_; }

    // Context added as the error travels up; the innermost one is kept.
    void setDataset(const QString& name)
    {
        if (dataset_.isEmpty())
            dataset_ = name;
    }
    void setStatement(const QString& sql)
    {
        if (statement_.isEmpty())
            statement_ = sql;
    }
    Error& inDataset(const QString& name)
    {
        setDataset(name);
        return *this;
    }
    void setColumn(const QString& column) { column_ = column; }
    void setMessage(const QString& message) { message_ = message; }

private:
    ErrorKind kind_ = ErrorKind::Other;
    long code_ = 0;
    QString message_;
    QString detail_;
    QString column_;
    QString dataset_;
    QString statement_;
};

// A refusal by one of the program's rules, with the French reason the user reads.
inline Error refused(const QString& reason)
{
    return Error(ErrorKind::RuleRefused, reason);
}

// The French message of a kind; "what" names the field, the file or the table where the message
// has a place for it.
QString messageFor(ErrorKind kind, const QString& what = {});

} // namespace db
