/*
 * Adapts a Dataset to Qt's table model. The dataset's reset, insert, remove and row-changed
 * signals are relayed as the model's begin/end notifications, and cells, headers, flags and lazy
 * fetching all read through the dataset. A view column maps to a dataset field by its declared
 * field name, or by position when no columns were given. An exception thrown while the view paints
 * or scrolls is caught and reported once, through a queued readFailed, while the cell shows
 * nothing.
 */
#include "dataset_model.h"

#include "dataset.h"
#include "error.h"

#include <QMetaObject>

namespace db {

DatasetModel::DatasetModel(Dataset& dataset, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), dataset_(&dataset), columns_(std::move(columns))
{
    // Each begin call must be closed by the matching end call, so the view relies on the dataset
    // emitting its before and after signals in pairs.
    connect(&dataset, &Dataset::aboutToReset, this, [this] { beginResetModel(); });
    connect(&dataset, &Dataset::wasReset, this, [this] {
        // Clearing the flag on each reset lets a read failure after the rows are read again be
        // reported once more.
        failed_ = false;
        endResetModel();
    });
    connect(&dataset, &Dataset::rowsAboutToBeInserted, this, [this](int f, int l) { beginInsertRows({}, f, l); });
    connect(&dataset, &Dataset::rowsInserted, this, [this] { endInsertRows(); });
    connect(&dataset, &Dataset::rowsAboutToBeRemoved, this, [this](int f, int l) { beginRemoveRows({}, f, l); });
    connect(&dataset, &Dataset::rowsRemoved, this, [this] { endRemoveRows(); });
    // A row of -1 means no current row, which has no cells to repaint.
    connect(&dataset, &Dataset::rowChanged, this, [this](int row) {
        if (row >= 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void DatasetModel::setEditable(bool editable)
{
    editable_ = editable;
    // Turning editing off keeps the labels already set, and a blank title leaves the field's own
    // label; a title of "  Code " becomes the label "Code".
    if (!editable || !dataset_)
        return;
    for (const Column& c : columns_)
        if (!c.title.trimmed().isEmpty())
            dataset_->setFieldLabel(c.field, c.title.trimmed());
}

int DatasetModel::fieldIndex(int column) const
{
    if (!dataset_ || !dataset_->isOpen())
        return -1;
    // With no declared columns, view column n is field n, and a column at or past fieldCount maps
    // to -1.
    if (columns_.isEmpty())
        return column < dataset_->fieldCount() ? column : -1;
    const Field* f = dataset_->findField(columns_.value(column).field);
    return f ? f->index() : -1;
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !dataset_ || !dataset_->isOpen() ? 0 : dataset_->rowCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !dataset_)
        return 0;
    // Declared columns are counted even while the dataset is closed, so the titles still show;
    // fieldIndex then gives -1 and the cells stay empty.
    if (!columns_.isEmpty())
        return int(columns_.size());
    return dataset_->isOpen() ? dataset_->fieldCount() : 0;
}

void DatasetModel::failed(const std::exception& error) const
{
    // The flag is mutable because data() and canFetchMore() are const.
    if (failed_)
        return;
    failed_ = true;
    const auto* dbError = dynamic_cast<const Error*>(&error);
    const QString message = dbError ? dbError->message() : QString::fromLocal8Bit(error.what());
    auto* self = const_cast<DatasetModel*>(this);
    // Queued, the signal is delivered from the event loop after the current data() or fetch call
    // returns, not in the middle of painting.
    QMetaObject::invokeMethod(self, [self, message] { emit self->readFailed(message); }, Qt::QueuedConnection);
}

// Painting and scrolling call here: a calculated field or a blob that cannot be read shows
// nothing instead of throwing into the view.
QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    try {
        const int f = fieldIndex(index.column());
        if (f < 0 || !index.isValid())
            return {};
        const Field& field = dataset_->field(f);
        const bool numeric = field.type() == FieldType::Float || field.type() == FieldType::Integer;
        switch (role) {
        // A list shows the rows as stored: a row being edited behind its edit screen, or refused
        // there, keeps its stored values; an editable grid shows what is typed into it.
        case Qt::DisplayRole:
            // An editable grid shows the buffer being typed into; a list shows the row as stored.
            return field.displayText(editable_ ? dataset_->value(index.row(), f) : dataset_->storedValue(index.row(), f));
        case Qt::EditRole:
            return editable_ ? dataset_->value(index.row(), f) : dataset_->storedValue(index.row(), f);
        case Qt::TextAlignmentRole:
            // Integer and Float fields are right-aligned; every other type is left-aligned.
            return QVariant::fromValue(Qt::Alignment(numeric ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter));
        default:
            return {};
        }
    } catch (const std::exception& e) {
        failed(e);
        return {};
    }
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int f = fieldIndex(index.column());
    if (f < 0 || role != Qt::EditRole)
        return false;
    // Moving to the row first posts an edit pending on another row, so this row's edit starts from
    // its own stored values.
    dataset_->setCurrentRow(index.row());
    if (!dataset_->isEditing())
        dataset_->edit();
    dataset_->field(f).setValue(value);
    return true;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Other horizontal roles come from setHeaderData; a role never set gives an empty QVariant.
    if (orientation == Qt::Horizontal && role != Qt::DisplayRole)
        return titleRoles_.value(section).value(role);
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered from 1: row 0 shows 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (!columns_.isEmpty())
        return columns_.value(section).title;
    const int f = fieldIndex(section);
    return f < 0 ? QVariant() : QVariant(dataset_->field(f).displayLabel());
}

bool DatasetModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    // The title text cannot be replaced: only non-display roles are stored.
    if (orientation != Qt::Horizontal || role == Qt::DisplayRole)
        return false;
    titleRoles_[section][role] = value;
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const int f = fieldIndex(index.column());
    // A cell is editable only in an editable grid, with a mapped field that is not read-only.
    if (editable_ && f >= 0 && !dataset_->field(f).isReadOnly())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const
{
    try {
        // The QPointer becomes null once the dataset is destroyed, so a model that outlives it
        // fetches nothing.
        return !parent.isValid() && dataset_ && dataset_->canFetchMore();
    } catch (const std::exception& e) {
        failed(e);
        return false;
    }
}

void DatasetModel::fetchMore(const QModelIndex& parent)
{
    try {
        if (!parent.isValid() && dataset_)
            dataset_->fetchMore();
    } catch (const std::exception& e) {
        failed(e);
    }
}

} // namespace db
