/*
 * Runs a query with named parameters, either as a cursor or as an executable procedure. Rows are
 * kept as raw messages that the codec decodes only when a value is read. Rows are fetched in
 * chunks, with model signals emitted so views can follow. Field objects are rebuilt at each open,
 * and a Field is reused when its name and type are unchanged. Handlers run at events, with
 * CalcFields handlers computing calculated columns into a temporary target. Every navigation call
 * first posts a pending edit.
 */
#include "dataset.h"

#include "blob.h"
#include "connection.h"
#include "error.h"
#include "sql_params.h"
#include "statement.h"
#include "table_info.h"

#include <QSignalBlocker>
#include <cmath>

namespace db {

Dataset::Dataset(Connection& connection, const QString& name, QObject* parent)
    : QObject(parent), connection_(connection), name_(name), handlers_(size_t(Event::CalcFields) + 1)
{
}

Dataset::~Dataset() = default;

void Dataset::setSql(const QString& sql)
{
    // Setting the same text again keeps the dataset open and its statement prepared.
    if (sql == sql_)
        return;
    close();
    const QStringList oldNames = paramNames_;
    const std::vector<QVariant> oldValues = params_;
    sql_ = sql;
    paramNames_ = parseParameters(sql).names;
    params_.assign(size_t(paramNames_.size()), QVariant());
    for (int i = 0; i < paramNames_.size(); ++i) {
        // Values follow their parameters by name. For example, going from CODE, DATE to DATE, NUM
        // keeps the DATE value and leaves NUM null. Unnamed parameters never carry a value over.
        const int was = paramNames_[i].isEmpty() ? -1 : int(oldNames.indexOf(paramNames_[i]));
        if (was >= 0)
            params_[size_t(i)] = oldValues[size_t(was)];
    }
    select_.reset();
}

void Dataset::addSql(const QString& text)
{
    setSql(sql_.isEmpty() ? text : sql_ + u'\n' + text);
}

void Dataset::setParam(int position, const QVariant& value)
{
    // Positions start at 0, but the message shows them starting at 1.
    if (position < 0 || position >= int(params_.size()))
        throw Error(QStringLiteral("Paramètre %1 inexistant dans %2.").arg(position + 1).arg(name_));
    params_[size_t(position)] = value;
}

void Dataset::setParam(const QString& name, const QVariant& value)
{
    const QString upper = name.toUpper();
    bool found = false;
    // A name repeated in the query appears several times in paramNames_, and every occurrence
    // receives the value.
    for (int i = 0; i < paramNames_.size(); ++i)
        if (paramNames_[i] == upper) {
            params_[size_t(i)] = value;
            found = true;
        }
    if (!found)
        throw Error(QStringLiteral("Paramètre « %1 » inexistant dans %2.").arg(name, name_));
}

QVariant Dataset::param(int position) const
{
    return position >= 0 && position < int(params_.size()) ? params_[size_t(position)] : QVariant();
}

QVariant Dataset::param(const QString& name) const
{
    // An unknown name reads as an empty QVariant. A repeated name reads its first occurrence.
    const int i = int(paramNames_.indexOf(name.toUpper()));
    return i < 0 ? QVariant() : params_[size_t(i)];
}

void Dataset::setUpdateTable(const QString& table)
{
    close();
    updateTable_ = table.trimmed().toUpper();
    table_.reset();
    // The prepared write statements name the table, so they are dropped along with the table
    // information.
    dropStatements();
}

void Dataset::setNotUpdatedColumns(const QStringList& columns)
{
    notUpdated_.clear();
    for (const QString& c : columns)
        notUpdated_ << c.trimmed().toUpper();
}

void Dataset::setKeyColumns(const QStringList& columns)
{
    keyColumns_.clear();
    for (const QString& c : columns)
        keyColumns_ << c.trimmed().toUpper();
    // Key columns decide which rows the write statements target, so those statements are prepared
    // again. The not-updated columns above drop nothing.
    dropStatements();
}

void Dataset::addCalculatedField(const QString& name, FieldType type)
{
    close();
    calcDefs_.emplace_back(name.toUpper(), type);
    // Clearing the fields makes the next open rebuild them with the new calculated field included.
    fields_.clear();
}

void Dataset::setFieldLabel(const QString& field, const QString& label)
{
    // The label is kept for later opens and is also applied now if the field already exists.
    labels_.insert(field.toUpper(), label);
    if (Field* f = findField(field))
        f->setDisplayLabel(label);
}

void Dataset::addHandler(Event event, Handler handler)
{
    handlers_[size_t(event)].push_back(std::move(handler));
}

void Dataset::run(Event event)
{
    for (const Handler& h : handlers_[size_t(event)])
        h(*this);
}

void Dataset::dropStatements()
{
    refreshStmt_.reset();
    modifyStmt_.reset();
    insertStmt_.reset();
    deleteStmt_.reset();
}

Statement& Dataset::prepared(std::unique_ptr<Statement>& slot, const QString& sql)
{
    // A statement is prepared again only when its text has changed.
    if (!slot || slot->sql() != sql)
        slot = std::make_unique<Statement>(connection_, sql);
    return *slot;
}

void Dataset::checkOpen() const
{
    if (state_ == State::Inactive)
        throw Error(QStringLiteral("Opération impossible : le jeu de données « %1 » est fermé.").arg(name_));
}

// ---- opening and fetching -------------------------------------------------------------------

void Dataset::open()
{
    if (state_ != State::Inactive)
        return;
    within([&] { openSelect(); });
}

void Dataset::within(const std::function<void()>& f)
{
    try {
        f();
    } catch (Error& e) {
        e.setDataset(name_);
        // For a missing required value, the column name in the message is replaced by the field's
        // display label.
        if (e.kind() == ErrorKind::Required && !e.column().isEmpty())
            if (const Field* fd = findField(e.column()))
                e.setMessage(messageFor(ErrorKind::Required, fd->displayLabel()));
        throw;
    }
}

void Dataset::openSelect()
{
    if (sql_.trimmed().isEmpty())
        throw Error(QStringLiteral("Le jeu de données « %1 » n'a pas de requête.").arg(name_));
    // After a reattach or a lost connection, every prepared statement and the table information
    // are discarded.
    if (generation_ != connection_.generation() || !connection_.isOpen()) {
        select_.reset();
        dropStatements();
        table_.reset();
        generation_ = connection_.generation();
    }
    if (!select_)
        select_ = std::make_unique<Statement>(connection_, sql_);
    // Parameters are bound by position, up to whichever count is smaller: the statement's or the
    // dataset's.
    for (int i = 0; i < select_->paramCount() && i < int(params_.size()); ++i)
        select_->setParam(i, params_[size_t(i)]);
    if (!updateTable_.isEmpty() && !table_)
        table_ = std::make_unique<TableInfo>(tableInfo(connection_, updateTable_));
    // An executable procedure reads as a dataset of one row: its output parameters.
    procedure_ = !select_->isSelect();
    select_->setReading(true);
    // A cursor in the write transaction ends with its commit: what it holds is read at once.
    const bool readAll = connection_.isWriting();
    if (procedure_)
        select_->execute();
    else
        select_->open();
    codec_.setColumns(select_->columns());
    buildFields();

    // Closed, the views show nothing; they learn the new rows and columns in one reset.
    rows_.clear();
    blobs_.clear();
    fetchedAll_ = false;
    state_ = State::Browse;
    {
        // Signals are blocked during the first fetch, so views get a single reset afterwards
        // instead of row-by-row insertions.
        const QSignalBlocker quiet(this);
        if (readAll)
            fetchAll();
        else
            fetchMore(chunkSize);
    }
    // bof starts true, and eof starts true only when no row was found.
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    emit aboutToReset();
    emit wasReset();
    emit stateChanged();
    emit currentRowChanged(current_);
    run(Event::AfterOpen);
}

// Keeps the Field objects of columns that stay, so that screens holding them are not left dangling
// when a list is re-opened with another order or filter.
void Dataset::buildFields()
{
    const std::vector<Column>& cols = select_->columns();
    std::vector<std::unique_ptr<Field>> old = std::move(fields_);
    fields_.clear();
    auto reuse = [&](const QString& name, FieldType type) -> std::unique_ptr<Field> {
        // Each old Field can be taken only once because it is moved out. Any old Field not taken
        // is destroyed when the function returns.
        for (auto& f : old)
            if (f && f->name() == name && f->type() == type)
                return std::move(f);
        return nullptr;
    };
    for (size_t i = 0; i < cols.size(); ++i) {
        const Column& c = cols[i];
        auto f = reuse(c.name, c.type);
        const bool fresh = !f;
        if (fresh)
            f = std::make_unique<Field>(*this, int(i), c.name, c.type);
        else
            f->index_ = int(i);
        const TableColumn* tc = nullptr;
        if (table_ && c.relation.compare(updateTable_, Qt::CaseInsensitive) == 0)
            tc = table_->column(c.field);
        // A reused Field keeps the size, format, key and required flags it got when first made.
        // Only its index, read-only flag and label are refreshed.
        if (fresh) {
            if (c.type == FieldType::String)
                f->setSize(tc ? tc->charLength : int(c.length / (c.charSet == 4 ? 4 : 1)));
            if (c.type == FieldType::Float)
                f->setDisplayFormat(QStringLiteral("# ##0.000"));
            // Explicit key columns win; otherwise the key reported by the table information is
            // used.
            const QStringList& key = keyColumns_.isEmpty() && table_ ? table_->key : keyColumns_;
            f->setKey(tc && key.contains(tc->name));
            f->setRequired(f->isKey() || (tc && tc->notNull));
        }
        // A column is read-only when it is computed or does not come from the update table.
        f->setReadOnly(!tc || tc->computed);
        if (const auto label = labels_.constFind(c.name.toUpper()); label != labels_.constEnd())
            f->setDisplayLabel(*label);
        fields_.push_back(std::move(f));
    }
    selectColumns_ = int(cols.size());
    for (const auto& [name, type] : calcDefs_) {
        auto f = reuse(name, type);
        if (!f)
            f = std::make_unique<Field>(*this, 0, name, type);
        // Calculated fields come after the select columns, so their indexes start at
        // selectColumns_.
        f->index_ = int(fields_.size());
        f->setCalculated(true);
        f->setReadOnly(true);
        fields_.push_back(std::move(f));
    }
}

void Dataset::close()
{
    if (state_ == State::Inactive)
        return;
    emit aboutToReset();
    if (select_ && connection_.isOpen())
        select_->closeCursor();
    rows_.clear();
    codec_.clear();
    blobs_.clear();
    buffer_.clear();
    oldValues_.clear();
    current_ = -1;
    eof_ = bof_ = true;
    // Marking everything as fetched makes canFetchMore false while the dataset is closed.
    fetchedAll_ = true;
    state_ = State::Inactive;
    emit wasReset();
    emit stateChanged();
}

bool Dataset::canFetchMore() const
{
    return state_ != State::Inactive && !fetchedAll_;
}

void Dataset::fetchMore(int count)
{
    if (!canFetchMore())
        return;
    const int first = rowCount();
    std::vector<Row> chunk;
    chunk.reserve(size_t(count));
    if (procedure_) {
        fetchedAll_ = true;
        // A procedure yields at most one row, made from its output message, and none when it has
        // no outputs.
        if (!select_->columns().empty())
            chunk.push_back(codec_.fromMessage(select_->message()));
    }
    while (!fetchedAll_ && int(chunk.size()) < count) {
        if (!select_->next()) {
            fetchedAll_ = true;
            break;
        }
        chunk.push_back(codec_.fromMessage(select_->message()));
    }
    // When nothing new is read, no signal is emitted.
    if (chunk.empty())
        return;
    // For example, with 50 rows already loaded and 20 more read, the signals cover rows 50 to 69.
    emit rowsAboutToBeFetched(first, first + int(chunk.size()) - 1);
    emit rowsAboutToBeInserted(first, first + int(chunk.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(chunk.begin()), std::make_move_iterator(chunk.end()));
    emit rowsInserted(first, rowCount() - 1);
}

void Dataset::fetchAll()
{
    while (canFetchMore())
        fetchMore(chunkSize * 10);
}

// ---- navigation -----------------------------------------------------------------------------

void Dataset::moveTo(int row)
{
    const int before = current_;
    current_ = row;
    // Any move clears both bof and eof. currentRowChanged is emitted only when the row actually
    // changes.
    eof_ = bof_ = false;
    if (before != current_)
        emit currentRowChanged(current_);
}

void Dataset::setCurrentRow(int row)
{
    checkOpen();
    if (row == current_)
        return;
    // A pending edit is posted before moving. If the post throws, the current row stays where it
    // was.
    if (isEditing())
        post();
    while (row >= rowCount() && canFetchMore())
        fetchMore();
    if (rows_.empty())
        return;
    // After fetching as far as needed, the row is clamped to the loaded range. Asking for row 500
    // of 120 rows lands on row 119, and a negative row lands on 0.
    moveTo(std::clamp(row, 0, rowCount() - 1));
}

void Dataset::first()
{
    checkOpen();
    if (isEditing())
        post();
    if (!rows_.empty())
        moveTo(0);
    // bof is set even when there is no row to move to.
    bof_ = true;
    eof_ = rows_.empty();
}

void Dataset::last()
{
    checkOpen();
    if (isEditing())
        post();
    fetchAll();
    if (!rows_.empty())
        moveTo(rowCount() - 1);
    eof_ = true;
    bof_ = rows_.empty();
}

void Dataset::next()
{
    checkOpen();
    if (isEditing())
        post();
    if (current_ + 1 >= rowCount())
        fetchMore();
    if (current_ + 1 < rowCount())
        moveTo(current_ + 1);
    else
        eof_ = true;
}

void Dataset::prior()
{
    checkOpen();
    if (isEditing())
        post();
    if (current_ > 0)
        moveTo(current_ - 1);
    else
        bof_ = true;
}

bool Dataset::locate(const QString& column, const QVariant& value)
{
    checkOpen();
    if (isEditing())
        post();
    const Field& f = field(column);
    const bool numeric = f.type() == FieldType::Integer || f.type() == FieldType::Float;
    bool ok = false;
    // When the value parses as a number, a numeric field is matched within 1e-9, so "12" finds
    // 12.0. Otherwise values are compared as trimmed text, ignoring case. The search fetches more
    // rows as it goes, up to the whole result.
    const double wantedNumber = numeric ? value.toString().trimmed().toDouble(&ok) : 0;
    const QString wanted = value.toString().trimmed();
    for (int row = 0;; ++row) {
        if (row >= rowCount()) {
            if (!canFetchMore())
                return false;
            fetchMore();
            continue;
        }
        const QVariant v = this->value(row, f.index());
        const bool match = numeric && ok ? !v.isNull() && std::fabs(v.toDouble() - wantedNumber) < 1e-9
                                         : v.toString().trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
        if (match) {
            moveTo(row);
            return true;
        }
    }
}

// ---- values ---------------------------------------------------------------------------------

Field& Dataset::field(int index) const
{
    if (index < 0 || index >= int(fields_.size()))
        throw Error(QStringLiteral("Champ %1 inexistant dans « %2 ».").arg(index).arg(name_));
    return *fields_[size_t(index)];
}

Field* Dataset::findField(const QString& name) const
{
    for (const auto& f : fields_)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field& Dataset::field(const QString& name) const
{
    if (Field* f = findField(name))
        return *f;
    // A closed dataset reports that it is closed rather than that the field is missing.
    checkOpen();
    throw Error(QStringLiteral("Champ « %1 » inexistant dans « %2 ».").arg(name, name_));
}

QByteArray Dataset::loadBlob(const unsigned char* id) const
{
    const QByteArray key(reinterpret_cast<const char*>(id), 8);
    // Blob contents are cached by the 8 bytes of their id. The cache is emptied at each open and
    // close.
    auto it = blobs_.constFind(key);
    if (it != blobs_.constEnd())
        return *it;
    const QByteArray data = readBlob(connection_, id);
    blobs_.insert(key, data);
    return data;
}

QVariant Dataset::value(int row, int index) const
{
    checkOpen();
    if (index >= selectColumns_)
        return calculatedValue(row, index);
    // While the current row is being edited, its values come from the edit buffer.
    if (isEditing() && row == current_)
        return buffer_[size_t(index)];
    if (row < 0 || row >= rowCount())
        return {};
    return codec_.decode(rows_[size_t(row)], index, [this](const unsigned char* id) { return loadBlob(id); });
}

QVariant Dataset::storedValue(int row, int index) const
{
    // In Edit state, the current row yields the values it had before the edit began.
    if (state_ == State::Edit && row == current_ && index < selectColumns_)
        return oldValues_[size_t(index)];
    return value(row, index);
}

std::vector<QVariant> Dataset::decodeRow(int row) const
{
    return codec_.decodeAll(rows_[size_t(row)], [this](const unsigned char* id) { return loadBlob(id); });
}

QVariant Dataset::calculatedValue(int row, int index) const
{
    // While handlers are computing this row, a calculated field reads the value being built, so a
    // handler can use one it set earlier. The previous row and target are saved and restored, even
    // when a handler throws, so computing nested inside another row's computation works.
    if (calcTarget_ && row == calcRow_)
        return (*calcTarget_)[size_t(index - selectColumns_)];
    std::vector<QVariant> values(calcDefs_.size());
    const int savedRow = calcRow_;
    std::vector<QVariant>* savedTarget = calcTarget_;
    calcRow_ = row;
    calcTarget_ = &values;
    try {
        for (const Handler& h : handlers_[size_t(Event::CalcFields)])
            h(const_cast<Dataset&>(*this));
    } catch (...) {
        calcRow_ = savedRow;
        calcTarget_ = savedTarget;
        throw;
    }
    calcRow_ = savedRow;
    calcTarget_ = savedTarget;
    return values[size_t(index - selectColumns_)];
}

QVariant Dataset::fieldValue(int index) const
{
    // Inside a CalcFields handler, field values are read from the row being computed rather than
    // the current row.
    return value(calcTarget_ ? calcRow_ : current_, index);
}

void Dataset::setFieldValue(int index, const QVariant& value)
{
    checkOpen();
    Field& f = field(index);
    if (index >= selectColumns_) {
        // A calculated field can be written only by a CalcFields handler while it is computing.
        if (!calcTarget_)
            throw Error(QStringLiteral("Le champ calculé « %1 » ne se modifie pas.").arg(f.name()));
        (*calcTarget_)[size_t(index - selectColumns_)] = value;
        return;
    }
    if (!isEditing())
        throw Error(QStringLiteral("Le jeu de données « %1 » n'est pas en modification.").arg(name_));
    // The value is stored in the form f.accepted returns, and views are told that the current row
    // changed.
    buffer_[size_t(index)] = f.accepted(value);
    emit rowChanged(current_);
}

} // namespace db
