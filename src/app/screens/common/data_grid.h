#pragma once

#include "db/dataset.h"
#include "column_widths.h"
#include "db/dataset_model.h"

#include <QTableView>
#include <vector>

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
    // Widths the user sets are kept between sessions under this screen's name, column by column.
    void rememberWidths(const QString& screen);
    void fitColumns(); // from each field's length and its title, the widest text column stretched
    int stretchedColumn() const { return stretched_; }
    // A row being added is shown only where it is typed (a document's lines); elsewhere the grid
    // shows what the database holds until the row is saved.
    void setShowsRowBeingAdded(bool shows);

signals:
    void rowChosen();    // double-click or Enter
    void leftAtTop();    // Up arrow on the first row
    void titleClicked(int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    db::DatasetModel* model_;
    void saveWidth(int column, int width);
    void applyWidths();
    void hideRowBeingAdded();

    int highlighted_ = -1;
    bool showsRowBeingAdded_ = false;
    QPersistentModelIndex hidden_; // the row being added, while it is hidden
    bool syncing_ = false;
    bool fitting_ = false;
    bool fitted_ = false;
    int stretched_ = -1;
    ColumnPlan plan_;
    std::vector<int> saved_; // widths the user set, 0 where none
    QString screen_;
};
