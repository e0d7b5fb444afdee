#include "row_codec.h"

#include "error.h"
#include "fb.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <string>

namespace db {

namespace {

enum Tag : char { Null, Int, Float, Text, Stamp, TimeOfDay, BlobId, Bytes, Bool };

constexpr qint64 julianOffset = 2400001; // Julian day of 17 November 1858

template <typename T>
T readAt(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

using Buffer = std::string;

template <typename T>
void put(Buffer& out, Tag tag, T v)
{
    out.push_back(char(tag));
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void putBytes(Buffer& out, Tag tag, const char* data, quint32 size)
{
    out.push_back(char(tag));
    out.append(reinterpret_cast<const char*>(&size), sizeof size);
    out.append(data, size);
}

double scaled(qint64 v, int scale)
{
    return scale == 0 ? double(v) : double(v) / std::pow(10.0, -scale);
}

void appendFromMessage(Buffer& out, const Column& c, const unsigned char* msg)
{
    if (readAt<short>(msg + c.nullOffset)) {
        out.push_back(char(Null));
        return;
    }
    const unsigned char* p = msg + c.offset;
    switch (c.sqlType) {
    case SQL_TEXT: {
        quint32 n = c.length;
        while (n > 0 && p[n - 1] == ' ')
            --n;
        putBytes(out, Text, reinterpret_cast<const char*>(p), n);
        break;
    }
    case SQL_VARYING:
        putBytes(out, Text, reinterpret_cast<const char*>(p + 2), readAt<quint16>(p));
        break;
    case SQL_SHORT:
        c.scale ? put(out, Float, scaled(readAt<qint16>(p), c.scale)) : put<qint64>(out, Int, readAt<qint16>(p));
        break;
    case SQL_LONG:
        c.scale ? put(out, Float, scaled(readAt<qint32>(p), c.scale)) : put<qint64>(out, Int, readAt<qint32>(p));
        break;
    case SQL_INT64:
        c.scale ? put(out, Float, scaled(readAt<qint64>(p), c.scale)) : put<qint64>(out, Int, readAt<qint64>(p));
        break;
    case SQL_FLOAT:
        put<double>(out, Float, readAt<float>(p));
        break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        put<double>(out, Float, readAt<double>(p));
        break;
    case SQL_TIMESTAMP:
        out.push_back(char(Stamp));
        out.append(reinterpret_cast<const char*>(p), 8);
        break;
    case SQL_TYPE_DATE: {
        const qint32 date = readAt<qint32>(p);
        const quint32 midnight = 0;
        out.push_back(char(Stamp));
        out.append(reinterpret_cast<const char*>(&date), 4);
        out.append(reinterpret_cast<const char*>(&midnight), 4);
        break;
    }
    case SQL_TYPE_TIME:
        put<quint32>(out, TimeOfDay, readAt<quint32>(p));
        break;
    case SQL_BLOB:
        out.push_back(char(BlobId));
        out.append(reinterpret_cast<const char*>(p), 8);
        break;
    case SQL_BOOLEAN:
        put<char>(out, Bool, *p ? 1 : 0);
        break;
    default:
        out.push_back(char(Null));
    }
}

// Skips to the cell of a column; returns its tag and payload.
const char* cellAt(const Row& row, int column, Tag& tag)
{
    const char* p = row.constData();
    for (int i = 0;; ++i) {
        tag = Tag(*p++);
        if (i == column)
            return p;
        switch (tag) {
        case Null:
            break;
        case Int:
        case Float:
        case Stamp:
        case BlobId:
            p += 8;
            break;
        case TimeOfDay:
            p += 4;
            break;
        case Bool:
            p += 1;
            break;
        case Text:
        case Bytes:
            p += 4 + readAt<quint32>(reinterpret_cast<const unsigned char*>(p));
            break;
        }
    }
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
    return QDateTime(QDate::fromJulianDay(date + julianOffset), QTime::fromMSecsSinceStartOfDay(int(time / 10)));
}

void toStamp(const QDateTime& value, int& date, unsigned& time)
{
    const QDate day = value.date();
    if (!day.isValid() || day.year() < 1 || day.year() > 9999)
        throw Error(QStringLiteral("Date invalide : « %1 ».").arg(value.toString(QStringLiteral("dd/MM/yyyy"))));
    date = int(day.toJulianDay() - julianOffset);
    time = unsigned(value.time().msecsSinceStartOfDay()) * 10;
}

// Encoded in a reused scratch buffer, then copied once at its exact size.
Row RowCodec::fromMessage(const unsigned char* message) const
{
    thread_local Buffer out;
    out.clear();
    for (const Column& c : columns_)
        appendFromMessage(out, c, message);
    return Row(out.data(), qsizetype(out.size()));
}

Row RowCodec::fromValues(const std::vector<QVariant>& values) const
{
    Buffer out;
    for (size_t i = 0; i < columns_.size(); ++i) {
        const QVariant& v = values.at(i);
        if (v.isNull()) {
            out.push_back(char(Null));
            continue;
        }
        switch (columns_[i].type) {
        case FieldType::Integer:
            put<qint64>(out, Int, v.toLongLong());
            break;
        case FieldType::Float:
            put<double>(out, Float, v.toDouble());
            break;
        case FieldType::Date: {
            int d;
            unsigned t;
            toStamp(v.toDateTime(), d, t);
            out.push_back(char(Stamp));
            out.append(reinterpret_cast<const char*>(&d), 4);
            out.append(reinterpret_cast<const char*>(&t), 4);
            break;
        }
        case FieldType::Time:
            put<quint32>(out, TimeOfDay, quint32(v.toTime().msecsSinceStartOfDay()) * 10);
            break;
        case FieldType::Boolean:
            put<char>(out, Bool, v.toBool() ? 1 : 0);
            break;
        case FieldType::Blob: {
            const QByteArray b = v.toByteArray();
            putBytes(out, Bytes, b.constData(), quint32(b.size()));
            break;
        }
        case FieldType::String:
        case FieldType::Memo: {
            const QByteArray b = v.toString().toUtf8();
            putBytes(out, columns_[i].type == FieldType::Memo ? Bytes : Text, b.constData(), quint32(b.size()));
            break;
        }
        }
    }
    return Row(out.data(), qsizetype(out.size()));
}

QVariant RowCodec::decode(const Row& row, int column, const BlobLoader& loadBlob) const
{
    Tag tag;
    const char* p = cellAt(row, column, tag);
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    const FieldType type = columns_[size_t(column)].type;
    switch (tag) {
    case Null:
        return {};
    case Int: {
        const qint64 v = readAt<qint64>(u);
        if (v >= INT_MIN && v <= INT_MAX)
            return int(v);
        return v;
    }
    case Float:
        return readAt<double>(u);
    case Stamp: {
        const int date = readAt<qint32>(u);
        const unsigned time = readAt<quint32>(u + 4);
        if (time == 0)
            return QDate::fromJulianDay(date + julianOffset);
        return fromStamp(date, time);
    }
    case TimeOfDay:
        return QTime::fromMSecsSinceStartOfDay(int(readAt<quint32>(u) / 10));
    case Bool:
        return *p != 0;
    case Text:
        return fb::fromServer(p + 4, int(readAt<quint32>(u)));
    case Bytes:
        return fromBytes(type, QByteArray(p + 4, int(readAt<quint32>(u))));
    case BlobId:
        return fromBytes(type, loadBlob(u));
    }
    return {};
}

std::vector<QVariant> RowCodec::decodeAll(const Row& row, const BlobLoader& loadBlob) const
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
    for (const char* f : {"dd/MM/yyyy", "yyyy-MM-dd", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(text, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    static const QRegularExpression shortYear(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2})$"));
    const QRegularExpressionMatch m = shortYear.match(text);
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
        if (!ok || !std::isfinite(d) || std::fabs(d) >= 9.2e18)
            return refuse("un nombre entier valide");
        return qlonglong(std::llround(d));
    }
    case FieldType::Float: {
        if (isText && text.isEmpty())
            return {};
        bool ok = false;
        QString t = text;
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
