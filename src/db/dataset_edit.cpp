// Editing a dataset's rows: the states, the generated update statements and the events.
#include "dataset.h"

#include "connection.h"
#include "error.h"
#include "statement.h"
#include "table_info.h"

#include <QElapsedTimer>

namespace db {

void Dataset::checkBrowse(const char* action) const
{
    checkOpen();
    if (updateTable_.isEmpty())
        throw Error(QStringLiteral("Le jeu de données « %1 » est en lecture seule : %2 impossible.")
                        .arg(name_, QString::fromUtf8(action)));
}

void Dataset::edit()
{
    checkBrowse("modification");
    if (isEditing())
        return;
    // A row that another workstation removed is never re-created by editing it.
    if (rows_.empty() || current_ < 0)
        throw Error(ErrorKind::RowGone, messageFor(ErrorKind::RowGone)).inDataset(name_);
    buffer_ = decodeRow(current_);
    oldValues_ = buffer_;
    state_ = State::Edit;
    emit stateChanged();
}

void Dataset::append()
{
    checkBrowse("ajout");
    if (isEditing())
        post();
    fetchAll();
    startInsert(rowCount());
}

void Dataset::insert()
{
    checkBrowse("insertion");
    if (isEditing())
        post();
    startInsert(std::max(current_, 0));
}

void Dataset::startInsert(int at)
{
    emit rowsAboutToBeInserted(at, at);
    rows_.insert(rows_.begin() + at, codec_.fromValues(std::vector<QVariant>(size_t(selectColumns_))));
    buffer_.assign(size_t(selectColumns_), QVariant());
    oldValues_ = buffer_;
    state_ = State::Insert;
    emit rowsInserted(at, at);
    moveTo(at);
    emit currentRowChanged(current_);
    emit stateChanged();
    run(Event::AfterInsert);
}

void Dataset::dropRow(int row)
{
    emit rowsAboutToBeRemoved(row, row);
    rows_.erase(rows_.begin() + row);
    emit rowsRemoved(row, row);
    current_ = -1;
    if (!rows_.empty())
        moveTo(std::min(row, rowCount() - 1));
    else
        emit currentRowChanged(-1);
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    const State was = state_;
    state_ = State::Browse;
    buffer_.clear();
    oldValues_.clear();
    if (was == State::Insert) {
        dropRow(current_);
    } else {
        emit rowChanged(current_);
    }
    emit stateChanged();
}

void Dataset::post()
{
    checkOpen();
    if (!isEditing())
        return;
    within([&] {
        run(Event::BeforePost);
        for (int i = 0; i < selectColumns_; ++i) {
            const Field& f = *fields_[size_t(i)];
            const QVariant& v = buffer_[size_t(i)];
            const bool empty = v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
            if (f.isRequired() && empty)
                throw Error(ErrorKind::Required, messageFor(ErrorKind::Required, f.displayLabel()));
        }
        const bool inserting = state_ == State::Insert;
        QElapsedTimer renumbering;
        renumbering.start();
        for (;;) {
            try {
                executeUpdate(inserting);
                break;
            } catch (const Error& e) {
                if (!inserting || e.kind() != ErrorKind::DuplicateKey || !renumber_ || !renumber_(*this))
                    throw;
                // Each try waits for the workstation holding the number, so trying on is not a busy
                // loop; only a crowd taking every next number for seconds makes the user try again.
                if (renumbering.elapsed() >= renumberingSeconds * 1000)
                    throw Error(ErrorKind::DuplicateKey,
                                QStringLiteral("D'autres postes ont pris tous les numéros essayés : aucun numéro "
                                               "libre n'a été trouvé à temps. Validez à nouveau."),
                                e.detail(), e.code());
            }
        }
    });
    rows_[size_t(current_)] = codec_.fromValues(buffer_);
    buffer_.clear();
    oldValues_.clear();
    state_ = State::Browse;
    emit rowChanged(current_);
    emit stateChanged();
    run(Event::AfterPost);
}

// Fields that are columns of the update table and not computed there.
std::vector<int> Dataset::tableFields() const
{
    std::vector<int> out;
    for (int i = 0; i < selectColumns_; ++i)
        if (!fields_[size_t(i)]->isReadOnly())
            out.push_back(i);
    return out;
}

// Fields that are columns of the update table as stored there, computed ones included.
std::vector<int> Dataset::storedFields() const
{
    const std::vector<Column>& cols = codec_.columns();
    std::vector<int> out;
    for (int i = 0; i < selectColumns_; ++i)
        if (table_->column(cols[size_t(i)].field) && cols[size_t(i)].relation.compare(updateTable_, Qt::CaseInsensitive) == 0)
            out.push_back(i);
    return out;
}

QString Dataset::keyCondition() const
{
    const QStringList& key = keyColumns_.isEmpty() ? table_->key : keyColumns_;
    if (key.isEmpty())
        throw Error(QStringLiteral("La table %1 n'a pas de clé : la ligne ne peut être retrouvée.").arg(updateTable_));
    QStringList parts;
    for (const QString& k : key)
        parts << k + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" and "));
}

void Dataset::bindKey(Statement& st, int firstParam, const std::vector<QVariant>& values) const
{
    const QStringList& key = keyColumns_.isEmpty() ? table_->key : keyColumns_;
    for (int k = 0; k < key.size(); ++k) {
        const Field* f = nullptr;
        for (int i = 0; i < selectColumns_ && !f; ++i)
            if (codec_.columns()[size_t(i)].field.compare(key[k], Qt::CaseInsensitive) == 0 && !fields_[size_t(i)]->isReadOnly())
                f = fields_[size_t(i)].get();
        if (!f)
            throw Error(QStringLiteral("La clé %1 de %2 manque dans « %3 ».").arg(key[k], updateTable_, name_));
        st.setParam(firstParam + k, values[size_t(f->index())]);
    }
}

// The statement returns the row as stored (defaults, triggers, computed columns), so that the
// row posted needs no second trip to be read back.
void Dataset::executeUpdate(bool inserting)
{
    const std::vector<Column>& cols = codec_.columns();
    std::vector<int> written;
    for (int i : tableFields())
        if (inserting || !notUpdated_.contains(cols[size_t(i)].field.toUpper()))
            written.push_back(i);
    const std::vector<int> stored = storedFields();
    QStringList storedNames;
    for (int i : stored)
        storedNames << cols[size_t(i)].field;
    const QString returning = stored.empty() ? QString() : QStringLiteral(" returning ") + storedNames.join(u',');
    const auto readBack = [&](const Statement& st) {
        for (size_t k = 0; k < stored.size(); ++k)
            buffer_[size_t(stored[k])] = st.value(int(k));
    };

    if (inserting) {
        QStringList names, marks;
        for (int i : written) {
            names << cols[size_t(i)].field;
            marks << QStringLiteral("?");
        }
        Statement& st = prepared(insertStmt_, QStringLiteral("insert into %1 (%2) values (%3)%4")
                                                  .arg(updateTable_, names.join(u','), marks.join(u','), returning));
        for (size_t p = 0; p < written.size(); ++p)
            st.setParam(int(p), buffer_[size_t(written[p])]);
        st.execute();
        readBack(st);
        return;
    }
    // Only what this edit changed is written, and only over the values it started from: another
    // workstation's change to other columns stays, a change to the same columns is not lost.
    std::vector<int> changed;
    for (int i : written)
        if (!sameValue(buffer_[size_t(i)], oldValues_[size_t(i)]))
            changed.push_back(i);
    if (changed.empty())
        return;
    QStringList sets, guards;
    for (int i : changed) {
        sets << cols[size_t(i)].field + QStringLiteral(" = ?");
        guards << cols[size_t(i)].field + QStringLiteral(" is not distinct from ?");
    }
    const QString key = keyCondition();
    Statement& st = prepared(modifyStmt_, QStringLiteral("update %1 set %2 where %3 and %4%5")
                                              .arg(updateTable_, sets.join(QStringLiteral(", ")), key,
                                                   guards.join(QStringLiteral(" and ")), returning));
    int p = 0;
    for (int i : changed)
        st.setParam(p++, buffer_[size_t(i)]);
    bindKey(st, p, oldValues_);
    p += int((keyColumns_.isEmpty() ? table_->key : keyColumns_).size());
    for (int i : changed)
        st.setParam(p++, oldValues_[size_t(i)]);
    st.execute();
    if (st.rowsAffected() > 0) {
        readBack(st);
        return;
    }
    Statement exists(connection_, QStringLiteral("select 1 from %1 where %2").arg(updateTable_, key));
    bindKey(exists, 0, oldValues_);
    exists.open();
    const ErrorKind kind = exists.next() ? ErrorKind::RowChanged : ErrorKind::RowGone;
    throw Error(kind, messageFor(kind));
}

bool Dataset::sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b;
}

void Dataset::remove()
{
    checkBrowse("suppression");
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    cancel();
    if (rows_.empty())
        throw Error(QStringLiteral("Aucune ligne à supprimer dans « %1 ».").arg(name_));
    bool gone = false;
    within([&] {
        Statement& st = prepared(deleteStmt_, QStringLiteral("delete from %1 where %2").arg(updateTable_, keyCondition()));
        bindKey(st, 0, decodeRow(current_));
        st.execute();
        gone = st.rowsAffected() == 0;
    });
    dropRow(current_);
    eof_ = rows_.empty();
    // Another workstation deleted the row or changed its key first: the list no longer shows it,
    // and nothing that follows a delete (a credit given back, totals) may run for this one.
    if (gone)
        throw Error(ErrorKind::RowGone, messageFor(ErrorKind::RowGone)).inDataset(name_);
    run(Event::AfterDelete);
}

// Re-reads the current row's table columns by key, so that what the database computed shows.
void Dataset::refresh()
{
    checkOpen();
    if (updateTable_.isEmpty() || current_ < 0)
        return;
    if (isEditing())
        post();
    const std::vector<Column>& cols = codec_.columns();
    const std::vector<int> read = storedFields();
    QStringList names;
    for (int i : read)
        names << cols[size_t(i)].field;
    std::vector<QVariant> values = decodeRow(current_);
    Statement& st = prepared(refreshStmt_, QStringLiteral("select %1 from %2 where %3")
                                               .arg(names.join(u','), updateTable_, keyCondition()));
    bindKey(st, 0, values);
    st.open();
    if (!st.next()) {
        // Gone from the database: the list shows what is there.
        dropRow(current_);
        return;
    }
    for (size_t k = 0; k < read.size(); ++k)
        values[size_t(read[k])] = st.value(int(k));
    st.closeCursor();
    rows_[size_t(current_)] = codec_.fromValues(values);
    emit rowChanged(current_);
}

} // namespace db
