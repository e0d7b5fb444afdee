#pragma once

#include "db/dataset.h"
#include "db/dataset_model.h"

#include <QTableView>

namespace db {
class Dataset;
}

// A read-only grid over a dataset: whole-row selection, French titles, amounts as the fields show
// them, a highlighted column, the view's current row kept equal to the dataset's.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    DataGrid(db::Dataset& dataset, const QList<db::DatasetModel::Column>& columns, QWidget* parent = nullptr);

    db::Dataset& dataset() const { return model_->dataset(); }
    db::DatasetModel* datasetModel() const { return model_; }
    void setHighlightedColumn(int column); // -1: none
    int highlightedColumn() const { return highlighted_; }
    void showCurrentRow(); // selects the dataset's current row
    QStringList unknownColumns() const; // columns the open dataset lacks

signals:
    void rowChosen();    // double-click or Enter
    void leftAtTop();    // Up arrow on the first row
    void titleClicked(int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    db::DatasetModel* model_;
    int highlighted_ = -1;
    bool syncing_ = false;
};
