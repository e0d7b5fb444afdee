/*
 * A read-only table view over a db::Dataset through a DatasetModel, kept in step with the
 * dataset's current row in both directions. Its columns are sized from planned widths, and the
 * widths a user drags are remembered per screen. The syncing_ flag stops row moves from echoing
 * between the view and the dataset, and fitting_ stops widths the grid sets itself from being
 * saved as the user's. A delegate tints the highlighted column and, under the Fusion style, draws
 * plain one-line cells itself instead of using the style's full text layout.
 */
#include "data_grid.h"

#include "column_widths.h"
#include "db/dataset.h"
#include "error_report.h"
#include "guarded.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <cmath>

namespace {

// The text a cell can draw on its own as the style would: one line of left-to-right text whose
// line the font covers, with nothing at its end that a laid-out line leaves out.
bool plainLine(const QString& text)
{
    // A control character, or any character above U+00FF, sends the cell back to the style.
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0xff)
            return false;
    return text.isEmpty() || !text.back().isSpace();
}

class HighlightDelegate : public QStyledItemDelegate {
public:
    explicit HighlightDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // A screenful is a few hundred cells: each is drawn as the style draws a view item (its
    // background, its text, its focus frame) without laying its text out five times over. Any
    // other cell, or another style, is left to the style.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const Qt::Alignment across = QStyle::visualAlignment(opt.direction, opt.displayAlignment)
                                       & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify);
        const auto plainFeatures = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::Alternate | QStyleOptionViewItem::WrapText;
        // The plain path is taken only for the Fusion style in left-to-right layout, with no
        // feature beyond text, alternate rows and wrapping, not being edited, aligned left or
        // right, and with plain text; anything else goes to the style.
        bool lean = qstrcmp(style->metaObject()->className(), "QFusionStyle") == 0 && opt.direction == Qt::LeftToRight
                    && !(opt.features & ~plainFeatures) && !(opt.state & QStyle::State_Editing)
                    && (across == Qt::AlignLeft || across == Qt::AlignRight) && plainLine(opt.text);
        // The text box is inset on each side by the focus frame's horizontal margin plus one
        // pixel.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect box = opt.rect.adjusted(margin, 0, -margin, 0);
        const QFontMetricsF metrics(opt.font);
        QString text = opt.text;
        qreal width = 0;
        if (lean && !text.isEmpty()) {
            width = metrics.horizontalAdvance(text);
            // Text wider than the box is elided with the cell's elide mode and then measured
            // again, so right-aligned text ends at the box edge.
            if (width > box.width()) {
                // A wrapping cell too narrow for its text is laid out on several lines: the style's.
                lean = !(opt.features & QStyleOptionViewItem::WrapText);
                text = QFontMetrics(opt.font).elidedText(text, opt.textElideMode, box.width());
                width = metrics.horizontalAdvance(text);
            }
        }
        if (!lean) {
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
            return;
        }
        // Saved because the clip, pen and font are changed for this cell only.
        painter->save();
        painter->setClipRect(opt.rect);
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
        // The colour group follows the cell's state: disabled, inactive window, or normal.
        const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : !(opt.state & QStyle::State_Active) ? QPalette::Inactive
                                                                                 : QPalette::Normal;
        if (!text.isEmpty()) {
            painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
            painter->setFont(opt.font);
            const int height = int(std::ceil(metrics.ascent() + metrics.descent()));
            // The top comes from the cell's vertical alignment applied to a box one text line
            // high, and the text is drawn on its baseline, the top plus the ascent.
            const int top = QStyle::alignedRect(Qt::LeftToRight, opt.displayAlignment, QSize(box.width(), height), box).top();
            // Right-aligned text in a box at x 100 and 80 wide, with text 30 wide, starts at x
            // 150.
            const qreal x = across == Qt::AlignRight ? box.x() + box.width() - width : box.x();
            painter->drawText(QPointF(x, top + metrics.ascent()), text);
        }
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            // Copies only the base QStyleOption part of the item option, and then replaces its
            // rectangle with the style's focus rectangle.
            focus.QStyleOption::operator=(opt);
            focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            focus.backgroundColor = opt.palette.color(opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                                                      opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The highlighted column gets a pale yellow background on every row; setting it in the
        // option means both the plain path and the style's drawing paint it.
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
    // The model's read errors reach the user through reportError.
    connect(model_, &db::DatasetModel::readFailed, this, [](const QString& message) { reportError(message); });
    setItemDelegate(new HighlightDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; Return, Enter or a double click emits rowChosen instead.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    // Rows are six pixels taller than a line of the grid's font.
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
    // The first reset after the dataset opens fits the columns, once the fields exist; later
    // resets only show the current row again.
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
    // Fits at once when the dataset is already open; otherwise the first reset does it.
    fitColumns();
}

void DataGrid::fitColumns()
{
    // A closed dataset has no fields to measure, so fitted_ stays false and the next reset tries
    // again.
    if (!dataset().isOpen())
        return;
    fitted_ = true;
    const QList<db::DatasetModel::Column>& columns = model_->columns();
    QList<ColumnText> texts;
    for (int c = 0; c < model_->columnCount(); ++c) {
        const int f = model_->fieldIndex(c);
        const db::Field* field = f >= 0 ? &dataset().field(f) : nullptr;
        // A column without a dataset field is measured as unsized text. The field name used for
        // saving comes from the configured column, or from the dataset field when the model was
        // given no column list.
        texts << ColumnText{model_->headerData(c, Qt::Horizontal).toString(), field ? field->type() : db::FieldType::String,
                            field ? field->size() : 0, columns.isEmpty() ? (field ? field->name() : QString()) : columns[c].field};
    }
    plan_ = planColumns(texts, fontMetrics(), horizontalHeader()->fontMetrics());
    // Saved widths are read only once a screen name is set through rememberWidths; until then all
    // of them are 0.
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
    // The plan may be longer than the model's column count, so only the columns both have are
    // sized.
    const int n = std::min(int(plan_.widths.size()), model_->columnCount());
    if (n == 0)
        return;
    std::vector<int> widths(plan_.widths.begin(), plan_.widths.begin() + n);
    int total = 0;
    int spare = 0; // what the flexible columns can give up
    for (int c = 0; c < n; ++c) {
        // A width the user set replaces the planned one and is never shrunk to make room.
        if (saved_[c] > 0)
            widths[c] = saved_[c];
        total += widths[c];
        if (saved_[c] <= 0)
            spare += std::max(0, widths[c] - plan_.minimums[c]);
    }
    const int room = viewport()->width();
    const int excess = total - room;
    if (excess > 0 && spare > 0) {
        // With a total of 900 in a 700-pixel viewport the excess is 200. If the spare is 400, each
        // flexible column gives up half its slack, rounded. If the spare is 100, the share is
        // capped at 1, the columns drop to their minimums and the grid scrolls.
        const double share = std::min(1.0, double(excess) / spare);
        for (int c = 0; c < n; ++c)
            if (saved_[c] <= 0)
                widths[c] -= int(share * std::max(0, widths[c] - plan_.minimums[c]) + 0.5);
    }
    QHeaderView* header = horizontalHeader();
    fitting_ = true;
    for (int c = 0; c < n; ++c) {
        // Each section is made Interactive first, which clears a Stretch mode left by an earlier
        // pass.
        header->setSectionResizeMode(c, QHeaderView::Interactive);
        header->resizeSection(c, widths[c]);
    }
    // The widest text column stretches only when the columns leave room and the user set no width
    // for it.
    if (stretched_ >= 0 && stretched_ < n && excess < 0 && saved_[stretched_] <= 0)
        header->setSectionResizeMode(stretched_, QHeaderView::Stretch);
    fitting_ = false;
}

void DataGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // Each resize recomputes the widths against the new viewport, so shrinking and stretching
    // follow the window.
    applyWidths();
}

void DataGrid::rememberWidths(const QString& screen)
{
    screen_ = screen;
    // Fits again so the widths saved for this screen are read and applied.
    fitColumns();
}

void DataGrid::saveWidth(int column, int width)
{
    // A grid built without a column list has no field names here, so none of its widths are saved.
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
    // Only the current row of an Insert state is hidden, and only when the grid was not told to
    // show it; otherwise adding is -1.
    const int adding = !showsRowBeingAdded_ && ds.isOpen() && ds.state() == db::Dataset::State::Insert ? ds.currentRow() : -1;
    // A row hidden earlier is shown again once it is no longer the row being added.
    if (hidden_.isValid() && hidden_.row() != adding)
        setRowHidden(hidden_.row(), false);
    // A persistent index keeps pointing at the hidden row if rows move in the model.
    hidden_ = adding >= 0 ? QPersistentModelIndex(model_->index(adding, 0)) : QPersistentModelIndex();
    if (adding >= 0)
        setRowHidden(adding, true);
}

void DataGrid::setHighlightedColumn(int column)
{
    highlighted_ = column;
    // Repaints so the delegate draws the new column's background.
    viewport()->update();
}

void DataGrid::showCurrentRow()
{
    // syncing_ stops currentChanged, which setCurrentIndex triggers, from moving the dataset back.
    if (syncing_)
        return;
    syncing_ = true;
    const int row = dataset().isOpen() ? dataset().currentRow() : -1;
    if (row >= 0 && row < model_->rowCount()) {
        // Keeps the column the user was on, or column 0 when nothing is current.
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        setCurrentIndex(model_->index(row, column));
        scrollTo(currentIndex());
    } else {
        // A closed dataset, or a row outside the model, clears the view's current index.
        setCurrentIndex({});
    }
    syncing_ = false;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // The dataset moves only for a change made in the view, to a valid row that differs from the
    // dataset's own.
    if (syncing_ || !current.isValid() || !dataset().isOpen() || current.row() == dataset().currentRow())
        return;
    syncing_ = true;
    // syncing_ is set so the dataset's currentRowChanged signal does not move the view again.
    guarded([&] { dataset().setCurrentRow(current.row()); });
    syncing_ = false;
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // Return or Enter is consumed even when no row is current; only a current row emits rowChosen.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (currentIndex().isValid())
            emit rowChosen();
        return;
    case Qt::Key_Up:
        // Up on the first row, or with no current row (row -1), emits leftAtTop instead of moving.
        if (currentIndex().row() <= 0) {
            emit leftAtTop();
            return;
        }
        break;
    case Qt::Key_Escape:
        // Ignored so the key propagates to the parent widget.
        event->ignore();
        return;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

// Lists the configured column fields that the open dataset lacks; the list is empty while the
// dataset is closed.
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
