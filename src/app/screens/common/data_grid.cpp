#include "data_grid.h"

#include "column_widths.h"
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
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowChosen();
    });
    connect(&dataset, &db::Dataset::currentRowChanged, this, [this] { showCurrentRow(); });
    connect(&dataset, &db::Dataset::stateChanged, this, &DataGrid::hideRowBeingAdded);
    connect(&dataset, &db::Dataset::wasReset, this, [this] {
        if (!fitted_)
            fitColumns(); // once the fields are known: the first open
        showCurrentRow();
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        // A stretched column's width follows the grid's: only a width the user drags is kept.
        if (!fitting_ && column < int(saved_.size()) && horizontalHeader()->sectionResizeMode(column) != QHeaderView::Stretch) {
            saved_[column] = width;
            saveWidth(column, width);
        }
    });
    fitColumns();
}

void DataGrid::fitColumns()
{
    if (!dataset().isOpen())
        return;
    fitted_ = true;
    const QList<db::DatasetModel::Column>& columns = model_->columns();
    QList<ColumnText> texts;
    for (int c = 0; c < model_->columnCount(); ++c) {
        const int f = model_->fieldIndex(c);
        const db::Field* field = f >= 0 ? &dataset().field(f) : nullptr;
        texts << ColumnText{model_->headerData(c, Qt::Horizontal).toString(), field ? field->type() : db::FieldType::String,
                            field ? field->size() : 0, columns.isEmpty() ? (field ? field->name() : QString()) : columns[c].field};
    }
    plan_ = planColumns(texts, fontMetrics(), horizontalHeader()->fontMetrics());
    saved_.assign(plan_.widths.size(), 0);
    for (int c = 0; c < int(saved_.size()) && !screen_.isEmpty(); ++c)
        saved_[c] = savedColumnWidth(screen_, texts[c].field);
    stretched_ = plan_.stretched;
    applyWidths();
}

// The planned widths, those the user set taking precedence. When they are wider than the grid,
// the long text columns give up room down to what their title needs; when there is room left,
// the widest text column takes it.
void DataGrid::applyWidths()
{
    const int n = std::min(int(plan_.widths.size()), model_->columnCount());
    if (n == 0)
        return;
    std::vector<int> widths(plan_.widths.begin(), plan_.widths.begin() + n);
    int total = 0;
    int spare = 0; // what the flexible columns can give up
    for (int c = 0; c < n; ++c) {
        if (saved_[c] > 0)
            widths[c] = saved_[c];
        total += widths[c];
        if (saved_[c] <= 0)
            spare += std::max(0, widths[c] - plan_.minimums[c]);
    }
    const int room = viewport()->width();
    const int excess = total - room;
    if (excess > 0 && spare > 0) {
        const double share = std::min(1.0, double(excess) / spare);
        for (int c = 0; c < n; ++c)
            if (saved_[c] <= 0)
                widths[c] -= int(share * std::max(0, widths[c] - plan_.minimums[c]) + 0.5);
    }
    QHeaderView* header = horizontalHeader();
    fitting_ = true;
    for (int c = 0; c < n; ++c) {
        header->setSectionResizeMode(c, QHeaderView::Interactive);
        header->resizeSection(c, widths[c]);
    }
    if (stretched_ >= 0 && stretched_ < n && excess < 0 && saved_[stretched_] <= 0)
        header->setSectionResizeMode(stretched_, QHeaderView::Stretch);
    fitting_ = false;
}

void DataGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    applyWidths();
}

void DataGrid::rememberWidths(const QString& screen)
{
    screen_ = screen;
    fitColumns();
}

void DataGrid::saveWidth(int column, int width)
{
    if (!screen_.isEmpty() && column >= 0 && column < model_->columns().size())
        saveColumnWidth(screen_, model_->columns()[column].field, width);
}

void DataGrid::setShowsRowBeingAdded(bool shows)
{
    showsRowBeingAdded_ = shows;
    hideRowBeingAdded();
}

// A new row that the database refuses stays in insert state behind its edit screen: the list
// must not show it beside the row whose code it repeats.
void DataGrid::hideRowBeingAdded()
{
    const db::Dataset& ds = dataset();
    const int adding = !showsRowBeingAdded_ && ds.isOpen() && ds.state() == db::Dataset::State::Insert ? ds.currentRow() : -1;
    if (hidden_.isValid() && hidden_.row() != adding)
        setRowHidden(hidden_.row(), false);
    hidden_ = adding >= 0 ? QPersistentModelIndex(model_->index(adding, 0)) : QPersistentModelIndex();
    if (adding >= 0)
        setRowHidden(adding, true);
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
