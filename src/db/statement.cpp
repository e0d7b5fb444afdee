/*
 * Wraps one prepared Firebird statement. The constructor prepares the positional text from
 * parseParameters and keeps the input and output metadata, the column descriptions and a buffer
 * sized to one output message. Parameter values are held as QVariants and only turned into a
 * message at execute() or open(), where prepareInput builds input metadata from each value's own
 * Qt type. execute() runs once and leaves any returned row in out_; open() starts a cursor and
 * each next() fetches into the same out_, which value() decodes through a one-column RowCodec.
 * Errors raised while preparing, running or fetching carry the statement text.
 */
#include "statement.h"

#include "blob.h"
#include "connection.h"
#include "fb.h"
#include "row_codec.h"
#include "sql_params.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <iberror.h>
#include <cstring>

using namespace Firebird;

namespace db {

namespace {

// Integer types with a non-zero scale (NUMERIC, DECIMAL) are reported as Float; blob sub-type 1 is
// text and becomes Memo. Anything unlisted, CHAR and VARCHAR included, falls to String.
FieldType fieldTypeOf(unsigned sqlType, int scale, int subType)
{
    switch (sqlType) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return scale ? FieldType::Float : FieldType::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FieldType::Float;
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
        return FieldType::Date;
    case SQL_TYPE_TIME:
        return FieldType::Time;
    case SQL_BLOB:
        return subType == 1 ? FieldType::Memo : FieldType::Blob;
    case SQL_BOOLEAN:
        return FieldType::Boolean;
    default:
        return FieldType::String;
    }
}

std::vector<Column> describe(IMessageMetadata* meta)
{
    return fb::call([&](fb::Status& s) {
        std::vector<Column> cols;
        const unsigned n = meta->getCount(&s);
        for (unsigned i = 0; i < n; ++i) {
            Column c;
            c.field = fb::fromServer(meta->getField(&s, i));
            c.name = fb::fromServer(meta->getAlias(&s, i));
            // A column without an alias is named after its field.
            if (c.name.isEmpty())
                c.name = c.field;
            c.relation = fb::fromServer(meta->getRelation(&s, i));
            // The low bit of a Firebird type marks it nullable; clearing it leaves the bare type
            // that the switches compare, so SQL_LONG + 1 becomes SQL_LONG.
            c.sqlType = meta->getType(&s, i) & ~1u;
            c.scale = meta->getScale(&s, i);
            c.length = meta->getLength(&s, i);
            c.offset = meta->getOffset(&s, i);
            c.nullOffset = meta->getNullOffset(&s, i);
            c.subType = meta->getSubType(&s, i);
            c.charSet = meta->getCharSet(&s, i);
            c.type = fieldTypeOf(c.sqlType, c.scale, c.subType);
            cols.push_back(c);
        }
        return cols;
    });
}

// Closes an interface through the server while the attachment lives; once it is gone, or when
// closing fails, only the client side is let go.
template <typename T, typename Close>
void closeOrRelease(Connection& connection, T* object, Close close)
{
    // On a closed connection the server call is skipped; a failed close is swallowed, since this
    // runs from the destructor and from closeCursor.
    if (connection.isOpen()) {
        try {
            fb::call([&](fb::Status& s) { close(object, s); });
            return;
        } catch (const Error&) {
        }
    }
    object->release();
}

// The statement travels with any error raised while running it.
template <typename F>
auto within(const QString& sql, F&& f)
{
    try {
        return f();
    } catch (Error& e) {
        // e is caught by reference and the bare throw rethrows that same object, so the caller
        // sees the statement text.
        e.setStatement(sql);
        throw;
    }
}

template <typename T>
void writeAt(unsigned char* p, T v)
{
    // memcpy stores at any offset of the message buffer, with no alignment needed.
    std::memcpy(p, &v, sizeof v);
}

} // namespace

Statement::Statement(Connection& connection, const QString& sql)
    : connection_(connection), sql_(sql)
{
    const ParsedSql parsed = parseParameters(sql);
    const QByteArray text = parsed.sql.toUtf8();
    IAttachment* a = connection.attachment();
    ITransaction* t = connection.transaction();
    within(sql, [&] { fb::call([&](fb::Status& s) {
        // The server sees the text with "?" placeholders; params_ then gets one empty slot per
        // input the server reports, and out_ one zeroed byte per byte of the output message.
        statement_ = a->prepare(&s, t, text.size(), text.constData(), fb::dialect,
                                IStatement::PREPARE_PREFETCH_METADATA);
        inMeta_ = statement_->getInputMetadata(&s);
        outMeta_ = statement_->getOutputMetadata(&s);
        params_.resize(inMeta_->getCount(&s));
        out_.assign(outMeta_->getMessageLength(&s), 0);
    }); });
    paramNames_ = parsed.names;
    // The server's count rules: when it reports more inputs than parsed names, as for a procedure
    // body left unparsed, the extra positions get empty names and can only be set by position.
    while (paramNames_.size() < qsizetype(params_.size()))
        paramNames_ << QString();
    columns_ = describe(outMeta_);
    // Selects run in the read transaction by default; setReading can change that before execute().
    reading_ = isSelect();
}

Statement::~Statement()
{
    try {
        // Exceptions must not leave a destructor, so a failing close is dropped here.
        closeCursor();
    } catch (const Error&) {
    }
    if (inMeta_)
        inMeta_->release();
    if (outMeta_)
        outMeta_->release();
    if (statement_)
        closeOrRelease(connection_, statement_, [](auto* st, fb::Status& s) { st->free(&s); });
    if (fetchStatus_)
        fetchStatus_->dispose();
}

bool Statement::hasParam(const QString& name) const
{
    // Upper-cased to match the names stored by parseParameters.
    return paramNames_.contains(name.toUpper());
}

void Statement::setParam(int position, const QVariant& value)
{
    if (position < 0 || position >= int(params_.size()))
        throw Error(QStringLiteral("Paramètre %1 inexistant dans : %2").arg(position + 1).arg(sql_));
    params_[size_t(position)] = value;
}

void Statement::setParam(const QString& name, const QVariant& value)
{
    const QString upper = name.toUpper();
    bool found = false;
    // The scan does not stop at the first match: one name may appear several times, and each of
    // its positions is set.
    for (int i = 0; i < paramNames_.size(); ++i) {
        if (paramNames_[i] == upper) {
            params_[size_t(i)] = value;
            found = true;
        }
    }
    if (!found)
        throw Error(QStringLiteral("Paramètre « %1 » inexistant dans : %2").arg(name, sql_));
}

bool Statement::isSelect() const
{
    return fb::call([&](fb::Status& s) {
        const unsigned type = statement_->getType(&s);
        return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
    });
}

// A VARCHAR parameter carries at most 32,765 bytes (its length is 16 bits): a longer text would
// arrive cut or empty, so it is refused. Texts for blob columns travel as blobs, of any size.
void Statement::checkTextSizes() const
{
    constexpr qsizetype maxVarying = 32765;
    for (unsigned i = 0; i < params_.size(); ++i) {
        const QVariant& v = params_[i];
        // Only texts and byte arrays can exceed the limit; nulls and other types are skipped.
        if (v.isNull() || (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray))
            continue;
        const qsizetype bytes = v.typeId() == QMetaType::QString ? v.toString().toUtf8().size() : v.toByteArray().size();
        if (bytes <= maxVarying)
            continue;
        // The server's type is asked for only once a value is too long; a blob target is accepted
        // because prepareInput sends such values through writeBlob.
        const unsigned serverType = fb::call([&](fb::Status& s) { return inMeta_->getType(&s, i); }) & ~1u;
        if (serverType != SQL_BLOB)
            throw Error(QStringLiteral("Texte trop long (%1 octets) : un texte en paramètre contient au plus %2 octets.")
                            .arg(bytes)
                            .arg(maxVarying));
    }
}

// Each value travels in the type it has on our side (texts as UTF-8 VARCHAR, numbers as INTEGER or
// DOUBLE, dates as TIMESTAMP); the server converts to the column's type and reports what it cannot.
void Statement::prepareInput(std::vector<unsigned char>& buffer, IMessageMetadata*& meta)
{
    // texts keeps each encoded text from the metadata pass to the copy pass, so the declared
    // length and the copied bytes come from one encoding.
    std::vector<QByteArray> texts(params_.size());
    // Run before any builder exists, so a refused text leaves nothing to release.
    checkTextSizes();
    meta = fb::call([&](fb::Status& s) {
        IMetadataBuilder* b = inMeta_->getBuilder(&s);
        for (unsigned i = 0; i < params_.size(); ++i) {
            const QVariant& v = params_[i];
            const unsigned serverType = inMeta_->getType(&s, i) & ~1u;
            // Nulls and blob parameters keep the server's declared type. A null whose type the
            // server could not infer (SQL_NULL) gets a nullable one-byte VARCHAR, giving the
            // message a concrete slot for its null indicator.
            if (v.isNull() || serverType == SQL_BLOB) {
                if (serverType == SQL_NULL) {
                    b->setType(&s, i, SQL_VARYING + 1);
                    b->setLength(&s, i, 1);
                }
                continue;
            }
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Char:
            case QMetaType::Bool:
                // The "+ 1" makes each slot nullable, since every parameter is written with a null
                // indicator.
                b->setType(&s, i, SQL_LONG + 1);
                b->setScale(&s, i, 0);
                b->setLength(&s, i, 4);
                break;
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Double:
            case QMetaType::Float:
                b->setType(&s, i, SQL_DOUBLE + 1);
                b->setScale(&s, i, 0);
                b->setLength(&s, i, 8);
                break;
            case QMetaType::QDate:
            case QMetaType::QDateTime:
                // A QDate travels as a TIMESTAMP too; toDateTime gives it the start of its day.
                b->setType(&s, i, SQL_TIMESTAMP + 1);
                b->setLength(&s, i, 8);
                break;
            case QMetaType::QTime:
                b->setType(&s, i, SQL_TYPE_TIME + 1);
                b->setLength(&s, i, 4);
                break;
            default:
                texts[i] = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
                b->setType(&s, i, SQL_VARYING + 1);
                b->setCharSet(&s, i, fb::charsetUtf8);
                // At least 1, since an empty text still declares a VARYING field; "é" encodes to 2
                // UTF-8 bytes and declares length 2.
                b->setLength(&s, i, unsigned(qMax<qsizetype>(1, texts[i].size())));
                break;
            }
        }
        IMessageMetadata* m = b->getMetadata(&s);
        b->release();
        return m;
    });
    try {
        // Offsets come from the built metadata, not inMeta_, because changed types and lengths
        // move the fields.
        buffer.assign(fb::call([&](fb::Status& s) { return meta->getMessageLength(&s); }), 0);
        for (unsigned i = 0; i < params_.size(); ++i) {
            const QVariant& v = params_[i];
            unsigned offset = 0, nullOffset = 0, type = 0;
            fb::call([&](fb::Status& s) {
                offset = meta->getOffset(&s, i);
                nullOffset = meta->getNullOffset(&s, i);
                type = meta->getType(&s, i) & ~1u;
            });
            // The null indicator is -1 for null and 0 otherwise; a null leaves its data bytes
            // zeroed.
            writeAt<short>(buffer.data() + nullOffset, v.isNull() ? -1 : 0);
            if (v.isNull())
                continue;
            unsigned char* p = buffer.data() + offset;
            switch (type) {
            case SQL_LONG:
                writeAt<qint32>(p, v.toInt());
                break;
            case SQL_DOUBLE:
                writeAt<double>(p, v.toDouble());
                break;
            case SQL_TIMESTAMP: {
                int date;
                unsigned time;
                toStamp(v.toDateTime(), date, time);
                writeAt<qint32>(p, date);
                writeAt<quint32>(p + 4, time);
                break;
            }
            case SQL_TYPE_TIME:
                // Firebird times count ten-thousandths of a second: 00:00:01.5 is 1500 ms and is
                // written as 15000.
                writeAt<quint32>(p, quint32(v.toTime().msecsSinceStartOfDay()) * 10);
                break;
            case SQL_BLOB:
                writeBlob(connection_, v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8(), p);
                break;
            default: // SQL_VARYING
                // A VARYING field is a 16-bit length followed by the bytes; checkTextSizes keeps
                // that length in range.
                writeAt<quint16>(p, quint16(texts[i].size()));
                std::memcpy(p + 2, texts[i].constData(), size_t(texts[i].size()));
                break;
            }
        }
    } catch (...) {
        // The caller only gets the metadata on success, so it is released here on any failure, and
        // meta is reset so nothing can release it twice.
        meta->release();
        meta = nullptr;
        throw;
    }
}

void Statement::execute()
{
    within(sql_, [&] { run(); });
}

void Statement::run()
{
    // Any open cursor is closed first, since a cursor and this run would share out_.
    closeCursor();
    std::vector<unsigned char> in;
    IMessageMetadata* meta = nullptr;
    prepareInput(in, meta);
    // Writes go to the connection's write transaction; selects and procedures marked as reading
    // use the default one.
    ITransaction* t = reading_ ? connection_.transaction() : connection_.writeTransaction();
    try {
        QElapsedTimer waited;
        // The timer restarts with each attempt, so waited measures only the latest one.
        for (int attempt = 1;; ++attempt) {
            waited.start();
            try {
                fb::call([&](fb::Status& s) {
                    statement_->execute(&s, t, meta, in.data(), outMeta_, out_.data());
                    rowsAffected_ = int(statement_->getAffectedRecords(&s));
                });
                break;
            } catch (const Error& e) {
                // A write that waited for another workstation's row finds, once that one commits, that
                // the row it read has a newer version: the engine undid the statement, which runs again
                // over what is committed now (its conditions and the triggers' checks see the new row).
                // The same error after the whole wait means the other still holds the row.
                const bool outdated = e.kind() == ErrorKind::UpdateConflict && e.code() == isc_deadlock
                                      && waited.elapsed() < Connection::lockWaitSeconds * 1000 - 500;
                if (reading_ || !outdated || attempt == 3)
                    throw;
            }
        }
    } catch (...) {
        meta->release();
        throw;
    }
    meta->release();
    // value() can read outputs only when the statement returns columns.
    haveRow_ = !columns_.empty();
}

void Statement::open()
{
    within(sql_, [&] { openCursor(); });
}

void Statement::openCursor()
{
    closeCursor();
    std::vector<unsigned char> in;
    IMessageMetadata* meta = nullptr;
    prepareInput(in, meta);
    // A cursor always uses the read transaction, whatever reading_ says.
    ITransaction* t = connection_.transaction();
    try {
        cursor_ = fb::call([&](fb::Status& s) { return statement_->openCursor(&s, t, meta, in.data(), outMeta_, 0); });
    } catch (...) {
        meta->release();
        throw;
    }
    meta->release();
    // There is no current row until next() fetches one.
    haveRow_ = false;
}

bool Statement::next()
{
    if (!cursor_)
        return false;
    if (!fetchStatus_)
        fetchStatus_ = fb::master()->getStatus();
    haveRow_ = within(sql_, [&] {
        return fb::callOn(fetchStatus_, [&](fb::Status& s) { return cursor_->fetchNext(&s, out_.data()) == IStatus::RESULT_OK; });
    });
    // The cursor closes as soon as the rows run out, so isCursorOpen turns false and later calls
    // to next() return false.
    if (!haveRow_)
        closeCursor();
    return haveRow_;
}

void Statement::closeCursor()
{
    if (!cursor_)
        return;
    IResultSet* c = cursor_;
    // cursor_ is cleared before closing, so even a throwing close leaves the statement without the
    // old cursor.
    cursor_ = nullptr;
    closeOrRelease(connection_, c, [](auto* rs, fb::Status& s) { rs->close(&s); });
}

int Statement::columnIndex(const QString& name) const
{
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QVariant Statement::value(int column) const
{
    if (!haveRow_)
        throw Error(QStringLiteral("Aucune ligne courante : %1").arg(sql_));
    // at() throws std::out_of_range for a bad index; the value is decoded from the current out_.
    return decodeValue(connection_, columns_.at(size_t(column)), out_.data());
}

QVariant Statement::value(const QString& name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("Colonne « %1 » inexistante dans : %2").arg(name, sql_));
    return value(i);
}

QVariant decodeValue(Connection& connection, const Column& column, const unsigned char* message)
{
    // A fresh codec for each value: the message's column is stored in the codec's own memory,
    // decoded, and that memory goes when the codec does.
    RowCodec codec;
    codec.setColumns({column});
    return codec.decode(codec.fromMessage(message), 0,
                        [&](const unsigned char* id) { return readBlob(connection, id); });
}

} // namespace db
