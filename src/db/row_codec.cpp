/*
 * Packs the rows of a Firebird result into compact byte records kept in growing blocks, and reads
 * single cells back as QVariant. setColumns fixes a kind for each column; fromMessage encodes a
 * server message buffer, fromValues encodes values set by the program, and decode and decodeAll
 * walk to a cell and convert it. A row is a null bitmap, one bit a column, followed by the
 * non-null cells in column order, with text and blob bytes length-prefixed so cells vary in width.
 * Rows point into blocks the codec owns, so clear() or setColumns() drops every row returned
 * before. convertTo, apart from this, turns a user's value into a field's type.
 */
#include "row_codec.h"

#include "error.h"
#include "fb.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace db {

namespace {

using Kind = RowCodec::Kind;

// Server dates count days from that day, so server day 0 is Julian day 2400001 and day 1 is 18
// November 1858.
constexpr qint64 julianOffset = 2400001; // Julian day of 17 November 1858
constexpr size_t firstBlock = 1024;       // a dataset of a few rows stays small
constexpr size_t largestBlock = 256 * 1024;

template <typename T>
T readAt(const void* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
char* put(char* out, T v)
{
    std::memcpy(out, &v, sizeof v);
    return out + sizeof v;
}

// Lengths take seven bits a byte: one byte for the usual short text.
char* putLength(char* out, quint32 n)
{
    // Low seven bits first, high bit set on every byte but the last: 300 is written 0xAC 0x02, and
    // a 32-bit length never takes more than five bytes.
    while (n >= 0x80) {
        *out++ = char(n | 0x80);
        n >>= 7;
    }
    *out++ = char(n);
    return out;
}

const char* getLength(const char* p, quint32& n)
{
    n = 0;
    // The inverse of putLength: 0xAC then 0x02 gives 0x2C | 2 << 7 = 300; it reads until a byte
    // without the high bit.
    for (int shift = 0;; shift += 7) {
        const auto b = static_cast<unsigned char>(*p++);
        n |= quint32(b & 0x7f) << shift;
        if (!(b & 0x80))
            return p;
    }
}

char* putBytes(char* out, const char* data, quint32 size)
{
    out = putLength(out, size);
    std::memcpy(out, data, size);
    return out + size;
}

double scaled(qint64 v, int scale)
{
    // Scales are zero or negative: with scale -2 the stored 12345 becomes 123.45.
    return scale == 0 ? double(v) : double(v) / std::pow(10.0, -scale);
}

Kind kindOf(const Column& c)
{
    switch (c.sqlType) {
    case SQL_TEXT:
    case SQL_VARYING:
        return Kind::Text;
    case SQL_SHORT:
        return c.scale ? Kind::Double : Kind::Int16;
    case SQL_LONG:
        return c.scale ? Kind::Double : Kind::Int32;
    case SQL_INT64:
        return c.scale ? Kind::Double : Kind::Int64;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Kind::Double;
    case SQL_TIMESTAMP:
        return Kind::Stamp;
    case SQL_TYPE_DATE:
        return Kind::Date;
    case SQL_TYPE_TIME:
        return Kind::Time;
    case SQL_BLOB:
        return Kind::Blob;
    case SQL_BOOLEAN:
        return Kind::Bool;
    default:
        return Kind::None;
    }
}

size_t fixedWidth(Kind kind)
{
    switch (kind) {
    case Kind::Int16:
        return 2;
    case Kind::Int32:
    case Kind::Date:
    case Kind::Time:
        return 4;
    case Kind::Int64:
    case Kind::Double:
    case Kind::Stamp:
        return 8;
    case Kind::Bool:
        return 1;
    case Kind::None:
    case Kind::Text:
    case Kind::Blob:
        return 0;
    }
    return 0;
}

// A blob cell holds the server's id, or the bytes themselves once the row was written by the program.
enum BlobCell : char { BlobId, BlobBytes };

bool isNull(Row row, int column)
{
    // One bit a column, low bit first: column 10 is bit 2 of byte 1. A set bit means null and the
    // cell takes no bytes.
    return (static_cast<unsigned char>(row[column >> 3]) >> (column & 7)) & 1;
}

void setNull(char* row, size_t column)
{
    row[column >> 3] = char(row[column >> 3] | (1 << (column & 7)));
}

QVariant fromBytes(FieldType type, const QByteArray& bytes)
{
    if (type == FieldType::Blob)
        return bytes;
    return fb::fromServer(bytes.constData(), int(bytes.size()));
}

} // namespace

QDateTime fromStamp(int date, unsigned time)
{
    // The server's time counts tenths of a millisecond, hence the division by 10: noon is
    // 432000000, giving 43200000 ms.
    return QDateTime(QDate::fromJulianDay(date + julianOffset), QTime::fromMSecsSinceStartOfDay(int(time / 10)));
}

void toStamp(const QDateTime& value, int& date, unsigned& time)
{
    const QDate day = value.date();
    // Years 1 to 9999 only, the range storable() also uses; an invalid date throws db::Error.
    if (!day.isValid() || day.year() < 1 || day.year() > 9999)
        throw Error(QStringLiteral("Date invalide : « %1 ».").arg(value.toString(QStringLiteral("dd/MM/yyyy"))));
    date = int(day.toJulianDay() - julianOffset);
    time = unsigned(value.time().msecsSinceStartOfDay()) * 10;
}

RowCodec::RowCodec() = default;
RowCodec::~RowCodec() = default;

void RowCodec::setColumns(std::vector<Column> columns)
{
    clear();
    columns_ = std::move(columns);
    kinds_.clear();
    // Nine columns take two null bytes, eight take one.
    nullBytes_ = (columns_.size() + 7) / 8;
    widest_ = nullBytes_;
    for (const Column& c : columns_) {
        const Kind kind = kindOf(c);
        kinds_.push_back(kind);
        // The widest a fromMessage row can be: a text cell has at most five length bytes before
        // c.length bytes, a blob cell a marker and an 8-byte id. For an INTEGER and a text of
        // length 20: 1 + 4 + 25 = 30 bytes.
        widest_ += kind == Kind::Text ? 5 + c.length : kind == Kind::Blob ? 1 + 8 : fixedWidth(kind);
    }
}

void RowCodec::clear()
{
    blocks_.clear();
    blockSize_ = 0;
    free_ = nullptr;
    left_ = 0;
}

char* RowCodec::room(size_t bytes)
{
    if (left_ < bytes) {
        // Blocks double from 1024 bytes up to 256 KiB, after which each new block is 256 KiB; a
        // request larger than that gets a block of exactly its own size.
        blockSize_ = std::min(largestBlock, blockSize_ ? blockSize_ * 2 : firstBlock);
        const size_t size = std::max(blockSize_, bytes);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        free_ = blocks_.back().get();
        left_ = size;
    }
    // room() does not take the bytes: the caller advances free_ and left_ by what it wrote, so a
    // row can reserve its widest and keep only what it used.
    return free_;
}

// Encoded straight into the block: a row never takes more than the widest the columns allow.
Row RowCodec::fromMessage(const unsigned char* message)
{
    char* const row = room(widest_);
    // Only the null bitmap is zeroed; the block is not initialised and every cell is written in
    // full.
    std::memset(row, 0, nullBytes_);
    char* out = row + nullBytes_;
    for (size_t i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        const Kind kind = kinds_[i];
        // The message's null indicator is a short, non-zero for null; a column of unknown kind is
        // stored as null too.
        if (readAt<short>(message + c.nullOffset) || kind == Kind::None) {
            setNull(row, i);
            continue;
        }
        const unsigned char* p = message + c.offset;
        switch (c.sqlType) {
        case SQL_TEXT: {
            quint32 n = c.length;
            // CHAR values come padded with blanks, which are dropped: "AB  " in a CHAR(4) stores
            // two bytes.
            while (n > 0 && p[n - 1] == ' ')
                --n;
            out = putBytes(out, reinterpret_cast<const char*>(p), n);
            break;
        }
        case SQL_VARYING:
            // A VARCHAR holds a 2-byte length then its bytes; the length is capped at the
            // column's.
            out = putBytes(out, reinterpret_cast<const char*>(p + 2), std::min<quint32>(readAt<quint16>(p), c.length));
            break;
        case SQL_SHORT:
            out = c.scale ? put(out, scaled(readAt<qint16>(p), c.scale)) : put(out, readAt<qint16>(p));
            break;
        case SQL_LONG:
            out = c.scale ? put(out, scaled(readAt<qint32>(p), c.scale)) : put(out, readAt<qint32>(p));
            break;
        case SQL_INT64:
            out = c.scale ? put(out, scaled(readAt<qint64>(p), c.scale)) : put(out, readAt<qint64>(p));
            break;
        case SQL_FLOAT:
            out = put<double>(out, readAt<float>(p));
            break;
        // The BlobId marker tells decode and cellAt that the next 8 bytes are the server's blob
        // id.
        case SQL_BLOB:
            *out++ = BlobId;
            [[fallthrough]];
        default: // the fixed widths: the server's own bytes
            // Copied as the server lays them out: 4 bytes for DATE and TIME, 8 for TIMESTAMP and
            // DOUBLE, 1 for BOOLEAN; a blob id, whose fixed width is 0, takes 8.
            std::memcpy(out, p, fixedWidth(kind) ? fixedWidth(kind) : 8);
            out += fixedWidth(kind) ? fixedWidth(kind) : 8;
        }
    }
    const auto used = size_t(out - row);
    free_ += used;
    left_ -= used;
    return row;
}

Row RowCodec::fromValues(const std::vector<QVariant>& values)
{
    // Built in a string first: a value set by the program can be longer than widest_, so room is
    // asked for only once the exact size is known.
    std::string out(nullBytes_, '\0');
    auto append = [&out](auto v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); };
    auto appendBytes = [&out](const QByteArray& b) {
        char length[5];
        out.append(length, size_t(putLength(length, quint32(b.size())) - length));
        out.append(b.constData(), size_t(b.size()));
    };
    for (size_t i = 0; i < columns_.size(); ++i) {
        const QVariant& v = values.at(i);
        if (v.isNull() || kinds_[i] == Kind::None) {
            setNull(out.data(), i);
            continue;
        }
        switch (kinds_[i]) {
        case Kind::Int16:
            append(qint16(v.toLongLong()));
            break;
        case Kind::Int32:
            append(qint32(v.toLongLong()));
            break;
        case Kind::Int64:
            append(qint64(v.toLongLong()));
            break;
        case Kind::Double:
            append(v.toDouble());
            break;
        case Kind::Stamp:
        // A DATE keeps only the day from toStamp; a TIMESTAMP also keeps the time, and both refuse
        // years outside 1 to 9999.
        case Kind::Date: {
            int d;
            unsigned t;
            toStamp(v.toDateTime(), d, t);
            append(qint32(d));
            if (kinds_[i] == Kind::Stamp)
                append(quint32(t));
            break;
        }
        case Kind::Time:
            append(quint32(v.toTime().msecsSinceStartOfDay()) * 10);
            break;
        case Kind::Bool:
            append(char(v.toBool() ? 1 : 0));
            break;
        case Kind::Text:
            appendBytes(v.toString().toUtf8());
            break;
        case Kind::Blob:
            // Bytes set by the program are stored inline, so decode never sends them to the blob
            // loader; a text blob is stored as UTF-8.
            out.push_back(BlobBytes);
            appendBytes(columns_[i].type == FieldType::Blob ? v.toByteArray() : v.toString().toUtf8());
            break;
        case Kind::None:
            break;
        }
    }
    char* row = room(out.size());
    std::memcpy(row, out.data(), out.size());
    free_ += out.size();
    left_ -= out.size();
    return row;
}

const char* RowCodec::cellAt(Row row, int column) const
{
    // Cells vary in width, so reaching a column walks over every cell before it: a null adds
    // nothing, a text its length bytes and text, a blob its marker and either the id or its bytes.
    const char* p = row + nullBytes_;
    for (int i = 0; i < column; ++i) {
        if (isNull(row, i))
            continue;
        const Kind kind = kinds_[size_t(i)];
        quint32 n;
        switch (kind) {
        case Kind::Text:
            p = getLength(p, n) + n;
            break;
        case Kind::Blob:
            p = *p == BlobId ? p + 1 + 8 : getLength(p + 1, n) + n;
            break;
        default:
            p += fixedWidth(kind);
        }
    }
    return p;
}

QVariant RowCodec::decode(Row row, int column, const BlobLoader& loadBlob) const
{
    if (isNull(row, column))
        return {};
    const char* p = cellAt(row, column);
    quint32 n;
    switch (kinds_[size_t(column)]) {
    case Kind::None:
        return {};
    case Kind::Int16:
        return int(readAt<qint16>(p));
    case Kind::Int32:
        return int(readAt<qint32>(p));
    case Kind::Int64: {
        const qint64 v = readAt<qint64>(p);
        // A 64-bit value comes back as int when it fits and as qint64 only when it does not.
        if (v >= INT_MIN && v <= INT_MAX)
            return int(v);
        return v;
    }
    case Kind::Double:
        return readAt<double>(p);
    case Kind::Stamp: {
        const int date = readAt<qint32>(p);
        const unsigned time = readAt<quint32>(p + 4);
        // A timestamp at exactly midnight reads back as a QDate, so it is shown as a date only.
        if (time == 0)
            return QDate::fromJulianDay(date + julianOffset);
        return fromStamp(date, time);
    }
    case Kind::Date:
        return QDate::fromJulianDay(readAt<qint32>(p) + julianOffset);
    case Kind::Time:
        return QTime::fromMSecsSinceStartOfDay(int(readAt<quint32>(p) / 10));
    case Kind::Bool:
        return *p != 0;
    case Kind::Text:
        p = getLength(p, n);
        return fb::fromServer(p, int(n));
    case Kind::Blob: {
        const FieldType type = columns_[size_t(column)].type;
        // loadBlob gets a pointer to the 8-byte id and returns the blob's bytes; fromBytes keeps
        // them as bytes for a Blob field and decodes them as server text otherwise.
        if (*p == BlobId)
            return fromBytes(type, loadBlob(reinterpret_cast<const unsigned char*>(p + 1)));
        p = getLength(p + 1, n);
        return fromBytes(type, QByteArray(p, qsizetype(n)));
    }
    }
    return {};
}

std::vector<QVariant> RowCodec::decodeAll(Row row, const BlobLoader& loadBlob) const
{
    std::vector<QVariant> out;
    out.reserve(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i)
        out.push_back(decode(row, int(i), loadBlob));
    return out;
}

namespace {

// The dates the server stores: years 1 to 9999.
bool storable(const QDate& d)
{
    return d.isValid() && d.year() >= 1 && d.year() <= 9999;
}

// "dd/MM/yy" puts a two-digit year in this century, as an office types it.
QDate parseDate(const QString& text)
{
    // Formats are tried in order; "5/3/2024" fails the first two and is read by d/M/yyyy as 5
    // March 2024.
    for (const char* f : {"dd/MM/yyyy", "yyyy-MM-dd", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(text, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    static const QRegularExpression shortYear(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2})$"));
    const QRegularExpressionMatch m = shortYear.match(text);
    // Out-of-range parts give an invalid QDate, which storable() then refuses: "05/03/24" is 5
    // March 2024, "31/02/24" is refused.
    if (m.hasMatch())
        return QDate(2000 + m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return {};
}

} // namespace

QVariant convertTo(FieldType type, const QVariant& value, const QString& fieldName)
{
    if (!value.isValid() || value.isNull())
        return {};
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = isText ? value.toString().trimmed() : QString();
    auto refuse = [&](const char* what) -> QVariant {
        throw Error(QStringLiteral("« %1 » n'est pas %2 pour le champ %3.")
                        .arg(value.toString(), QString::fromUtf8(what), fieldName));
    };
    switch (type) {
    case FieldType::Integer: {
        if (isText && text.isEmpty())
            return {};
        bool ok = false;
        if (isText) {
            QString t = text;
            // Spaces group thousands: "1 000" is 1000. The result may exceed an int;
            // Field::accepted checks the range.
            t.remove(u' ');
            const qlonglong v = t.toLongLong(&ok);
            if (!ok)
                return refuse("un nombre entier valide");
            return v;
        }
        const qlonglong v = value.toLongLong(&ok);
        if (ok && value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float)
            return v;
        // A whole number carried as a double: finite and within what an integer holds.
        const double d = value.toDouble(&ok);
        // 9.2e18 stays below 2^63, so the rounded value fits a qlonglong; 2.5 rounds to 3.
        if (!ok || !std::isfinite(d) || std::fabs(d) >= 9.2e18)
            return refuse("un nombre entier valide");
        return qlonglong(std::llround(d));
    }
    case FieldType::Float: {
        if (isText && text.isEmpty())
            return {};
        bool ok = false;
        QString t = text;
        // A comma is the decimal separator: "1 234,5" becomes 1234.5; t is a copy, so text is
        // untouched.
        const double d = isText ? t.replace(u',', u'.').remove(u' ').toDouble(&ok) : value.toDouble(&ok);
        return ok && std::isfinite(d) ? QVariant(d) : refuse("un nombre valide");
    }
    case FieldType::Date: {
        if (value.typeId() == QMetaType::QDate)
            return storable(value.toDate()) ? value : refuse("une date valide");
        if (value.typeId() == QMetaType::QDateTime)
            return storable(value.toDateTime().date()) ? value : refuse("une date valide");
        if (isText) {
            if (text.isEmpty())
                return {};
            const QDate d = parseDate(text);
            if (storable(d))
                return d;
        }
        return refuse("une date valide");
    }
    case FieldType::Time:
        // Unlike the number and date cases, an empty text is not turned into null here: its time
        // is invalid and it is refused.
        return value.toTime().isValid() ? QVariant(value.toTime()) : refuse("une heure valide");
    case FieldType::Boolean:
        return value.toBool();
    case FieldType::Blob:
        return value.toByteArray();
    case FieldType::String:
    case FieldType::Memo:
        return value.toString();
    }
    return value;
}

} // namespace db
