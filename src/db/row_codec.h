#pragma once

#include "column.h"

#include <QByteArray>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace db {

// A fetched row kept compact, in the codec's own memory: a bit per column for nulls, then each value
// at the width the server gives it (a text with a one- or two-byte length), decoded only when read.
// The layout follows from the columns, known once for all the rows.
using Row = const char*;

// Reads a blob by its id (8 bytes), for values decoded after the fetch.
using BlobLoader = std::function<QByteArray(const unsigned char* id)>;

// Encodes rows of a statement's columns into blocks of one allocation each, so that large lists
// cost little more than the data they hold. A row stays valid until clear() or the codec goes.
class RowCodec {
public:
    RowCodec();
    ~RowCodec();
    RowCodec(const RowCodec&) = delete;
    RowCodec& operator=(const RowCodec&) = delete;

    void setColumns(std::vector<Column> columns); // drops the rows
    const std::vector<Column>& columns() const { return columns_; }
    void clear(); // gives back the memory of every row

    Row fromMessage(const unsigned char* message);
    Row fromValues(const std::vector<QVariant>& values);
    QVariant decode(Row row, int column, const BlobLoader& loadBlob) const;
    std::vector<QVariant> decodeAll(Row row, const BlobLoader& loadBlob) const;

    // The type a column is stored as.
    enum class Kind : char { None, Int16, Int32, Int64, Double, Stamp, Date, Time, Bool, Text, Blob };

private:
    char* room(size_t bytes); // where the next row goes, at least this many bytes
    const char* cellAt(Row row, int column) const;

    std::vector<Column> columns_;
    std::vector<Kind> kinds_;
    size_t nullBytes_ = 0;
    size_t widest_ = 0; // a row from a message takes at most this
    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t blockSize_ = 0;
    char* free_ = nullptr;
    size_t left_ = 0;
};

// Converts a value to what a field of the type holds; throws db::Error when it cannot.
QVariant convertTo(FieldType type, const QVariant& value, const QString& fieldName);

// Firebird's timestamp: days since 17 November 1858 and ten-thousandths of a second.
QDateTime fromStamp(int date, unsigned time);
void toStamp(const QDateTime& value, int& date, unsigned& time);

} // namespace db
