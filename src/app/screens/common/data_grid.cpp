#include "data_grid.h"

#include "db/dataset.h"
#include "error_report.h"
#include "guarded.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace {

class HighlightDelegate : public QStyledItemDelegate {
public:
    explicit HighlightDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == grid_->highlightedColumn())
            option->backgroundBrush = QColor(255, 244, 190);
    }

private:
    DataGrid* grid_;
};

} // namespace

DataGrid::DataGrid(db::Dataset& dataset, const QList<db::DatasetModel::Column>& columns, QWidget* parent)
    : QTableView(parent), model_(new db::DatasetModel(dataset, columns, this))
{
    setModel(model_);
    connect(model_, &db::DatasetModel::readFailed, this, [](const QString& message) { reportError(message); });
    setItemDelegate(new HighlightDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowChosen();
    });
    connect(&dataset, &db::Dataset::currentRowChanged, this, [this] { showCurrentRow(); });
    connect(&dataset, &db::Dataset::wasReset, this, [this] { showCurrentRow(); });
}

void DataGrid::setHighlightedColumn(int column)
{
    highlighted_ = column;
    viewport()->update();
}

void DataGrid::showCurrentRow()
{
    if (syncing_)
        return;
    syncing_ = true;
    const int row = dataset().isOpen() ? dataset().currentRow() : -1;
    if (row >= 0 && row < model_->rowCount()) {
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        setCurrentIndex(model_->index(row, column));
        scrollTo(currentIndex());
    } else {
        setCurrentIndex({});
    }
    syncing_ = false;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid() || !dataset().isOpen() || current.row() == dataset().currentRow())
        return;
    syncing_ = true;
    guarded([&] { dataset().setCurrentRow(current.row()); });
    syncing_ = false;
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (currentIndex().isValid())
            emit rowChosen();
        return;
    case Qt::Key_Up:
        if (currentIndex().row() <= 0) {
            emit leftAtTop();
            return;
        }
        break;
    case Qt::Key_Escape:
        event->ignore();
        return;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

QStringList DataGrid::unknownColumns() const
{
    QStringList unknown;
    if (!dataset().isOpen())
        return unknown;
    for (const db::DatasetModel::Column& c : model_->columns())
        if (!dataset().findField(c.field))
            unknown << c.field;
    return unknown;
}
