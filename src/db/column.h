#pragma once

#include <QString>

namespace db {

// The kinds of value the program deals with. Dialect-1 DATE is a timestamp: Date.
enum class FieldType { Integer, Float, String, Date, Time, Memo, Blob, Boolean };

// One column of a statement's result, as the server describes it.
struct Column {
    QString name;       // alias, upper case as the server gives it
    QString field;      // underlying column name, empty for expressions
    QString relation;   // table or view the column comes from, empty for expressions
    FieldType type = FieldType::String;
    unsigned sqlType = 0;   // server type without the nullable bit
    int scale = 0;
    unsigned length = 0;    // bytes in the message
    unsigned offset = 0;    // of the value in the message
    unsigned nullOffset = 0;
    int subType = 0;
    unsigned charSet = 0;
};

} // namespace db
