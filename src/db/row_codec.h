#pragma once

#include "column.h"

#include <QByteArray>
#include <QVariant>
#include <functional>
#include <vector>

namespace db {

// A fetched row kept compact: one allocation per row, values decoded only when read, so that
// large lists cost little more than the server's own fetch.
using Row = QByteArray;

// Reads a blob by its id (8 bytes), for values decoded after the fetch.
using BlobLoader = std::function<QByteArray(const unsigned char* id)>;

class RowCodec {
public:
    void setColumns(std::vector<Column> columns) { columns_ = std::move(columns); }
    const std::vector<Column>& columns() const { return columns_; }

    Row fromMessage(const unsigned char* message) const;
    Row fromValues(const std::vector<QVariant>& values) const;
    QVariant decode(const Row& row, int column, const BlobLoader& loadBlob) const;
    std::vector<QVariant> decodeAll(const Row& row, const BlobLoader& loadBlob) const;

private:
    std::vector<Column> columns_;
};

// Converts a value to what a field of the type holds; throws db::Error when it cannot.
QVariant convertTo(FieldType type, const QVariant& value, const QString& fieldName);

// Firebird's timestamp: days since 17 November 1858 and ten-thousandths of a second.
QDateTime fromStamp(int date, unsigned time);
void toStamp(const QDateTime& value, int& date, unsigned& time);

} // namespace db
