#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPointer>

namespace db {

class Dataset;

// The one grid model: a dataset's rows, fetched further as the view scrolls.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
    };

    // Without columns, every field of the dataset is shown under its own name.
    explicit DatasetModel(Dataset& dataset, QList<Column> columns = {}, QObject* parent = nullptr);

    Dataset& dataset() const { return *dataset_; }
    const QList<Column>& columns() const { return columns_; }
    int fieldIndex(int column) const; // -1 when the dataset is closed or lacks the field
    // An editable grid's titles also name its fields in the messages about what was typed.
    void setEditable(bool editable);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A column title's look (colour, font ...); its text stays the declared title.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // A value or a chunk that could not be read while the view painted or scrolled: said once
    // (until the rows are read again), after the painting, while the cell shows nothing.
    void readFailed(const QString& message);

private:
    void failed(const std::exception& error) const;
    QPointer<Dataset> dataset_;
    QList<Column> columns_;
    bool editable_ = false;
    QHash<int, QHash<int, QVariant>> titleRoles_;
    mutable bool failed_ = false;
};

} // namespace db
