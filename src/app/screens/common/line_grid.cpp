/*
 * The editable lines grid. A delegate turns Enter, Up, Down and F10 inside a cell editor into the
 * moves the grid makes on those keys. The grid walks the Enter path, posts, cancels or appends
 * lines, and resolves typed codes through LinePick when a column is left. Dataset failures go
 * through guarded, so each move stops at the step that failed and the line stays where it is.
 * pickApplied_ holds, per pick column, the code whose particulars the line carries; it is seeded
 * when the dataset enters edit and refreshed after each successful pick.
 */
#include "line_grid.h"

#include "db/dataset.h"
#include "db/error.h"
#include "guarded.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

// Keys typed in a cell's editor act on the grid, as they do on a cell that is not being edited.
class LineDelegate : public QStyledItemDelegate {
public:
    explicit LineDelegate(LineGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // A plain line for every cell (numbers keep all their decimals), or a list the user may also type in.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Returning no editor keeps a read-only column from ever being edited in the grid.
        if (grid_->isColumnReadOnly(index.column()))
            return nullptr;
        const QStringList choices = grid_->choicesAt(index.column());
        if (choices.isEmpty())
            return new QLineEdit(parent);
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        box->addItems(choices);
        // The filter goes on the inner line, where the keys are typed; eventFilter maps it back to
        // its combo box.
        box->lineEdit()->installEventFilter(const_cast<LineDelegate*>(this));
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QVariant v = index.data(Qt::EditRole);
        // Doubles are written with 15 significant digits so editing does not round them, e.g.
        // 1.23456789 shows in full rather than as 1.23457.
        const QString text = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString();
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            box->setEditText(text);
            box->lineEdit()->selectAll(); // what is typed replaces the value, as in a plain cell
        } else
            static_cast<QLineEdit*>(editor)->setText(text);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* box = qobject_cast<QComboBox*>(editor);
        // A keyed column turns a typed text or key into the key before it reaches the model.
        const QString text = grid_->storedChoice(index.column(),
                                                  box ? box->currentText() : static_cast<QLineEdit*>(editor)->text());
        // An empty text is stored as a null value, not as an empty string; a refused value has its
        // message shown by guarded.
        if (guarded([&] { model->setData(index, text.isEmpty() ? QVariant() : QVariant(text), Qt::EditRole); }))
            return;
        // After the message, the keys go back to the refused cell, whatever the view did meanwhile.
        refused_ = true;
        // The refocus is queued so it runs after the view has closed the editor and moved on; the
        // persistent index is checked because the row may be gone by then.
        QTimer::singleShot(0, grid_, [grid = grid_, cell = QPersistentModelIndex(index)] {
            if (!cell.isValid())
                return;
            grid->setFocus(Qt::OtherFocusReason);
            grid->setCurrentIndex(cell);
            grid->edit(cell);
        });
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && qobject_cast<QComboBox*>(editor->parentWidget()))
            editor = editor->parentWidget(); // the typing line of a list
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
            // Commit and close come first, so the value is stored before the move; setModelData
            // runs during commitData and sets refused_ when the value is refused.
            if (enter || key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_F10) {
                refused_ = false;
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                if (refused_)
                    return true; // the line stays on the cell to correct
                if (enter)
                    grid_->moveNext();
                else if (key == Qt::Key_F10)
                    emit grid_->validateRequested();
                else
                    grid_->leaveVertical(key == Qt::Key_Up ? -1 : 1);
                return true;
            }
        }
        // Every other event gets the base delegate's own editor handling.
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    LineGrid* grid_;
    mutable bool refused_ = false; // the text of the cell last committed was refused
};

} // namespace

LineGrid::LineGrid(db::Dataset& lines, Options options, QWidget* parent)
    : DataGrid(lines, options.columns, parent), options_(std::move(options))
{
    // The model must accept edits for cells to be typed into.
    datasetModel()->setEditable(true);
    setShowsRowBeingAdded(true); // the new line is typed in the grid
    setItemDelegate(new LineDelegate(this));
    // Single cells are selected, so the current index moves cell by cell.
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // Messages about a cell name it by its column's title.
    for (const db::DatasetModel::Column& c : options_.columns)
        if (!c.title.isEmpty())
            lines.setFieldLabel(c.field, c.title);
    // A line's codes are new to it only when they differ from those it was stored with.
    connect(&lines, &db::Dataset::stateChanged, this, [this, wasEditing = false]() mutable {
        const db::Dataset& ds = dataset();
        const bool editing = ds.isEditing();
        // wasEditing belongs to the lambda, so seeding happens only on the change into edit. A new
        // line gets a null applied code, so any typed code counts as changed; an edited line
        // starts from its stored code.
        if (editing && !wasEditing)
            for (auto it = picks_.cbegin(); it != picks_.cend(); ++it)
                pickApplied_.insert(it.key(), ds.state() == db::Dataset::State::Insert ? QVariant()
                                                                                       : ds.value(it->field));
        wasEditing = editing;
    });
    // Only a grid with a quantity field checks quantities before a post; the handler tests the
    // QPointer so it does nothing once the grid is gone.
    if (!options_.quantityField.isEmpty())
        lines.addHandler(db::Dataset::Event::BeforePost, [grid = QPointer<LineGrid>(this)](db::Dataset&) {
            if (grid)
                grid->checkQuantity();
        });
}

void LineGrid::checkQuantity()
{
    db::Dataset& ds = dataset();
    const db::Field* quantity = ds.findField(options_.quantityField);
    const db::Field* price = ds.findField(options_.priceField);
    // A line with no quantity field, or with an empty key, is not checked.
    if (!quantity || lineIsEmpty())
        return;
    const double q = quantity->asDouble();
    // Zero is refused only when a price field exists and is non-zero; a missing or zero price lets
    // zero pass.
    if (q == 0 && price && price->asDouble() != 0) {
        goTo(ds.currentRow(), columnOf(options_.quantityField));
        throw db::Error(db::ErrorKind::RuleRefused,
                        QStringLiteral("La quantité d'une ligne qui a un prix ne peut être nulle."));
    }
    // negativeAgreed_ holds the row and quantity last let through, so it is not asked twice: after
    // agreeing to -2 on row 3, posting row 3 at -2 passes silently, but at -3 it asks again.
    if (q >= 0 || negativeAgreed_ == std::pair(ds.currentRow(), q))
        return;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirmation"),
                    QStringLiteral("La quantité %1 est négative : la ligne diminue le total. L'enregistrer ?")
                        .arg(quantity->displayText()),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    // The cursor is first put on the quantity cell; then throwing from BeforePost stops the post.
    if (box.exec() != QMessageBox::Yes) {
        goTo(ds.currentRow(), columnOf(options_.quantityField));
        throw db::Error(db::ErrorKind::RuleRefused, QStringLiteral("La ligne n'est pas enregistrée."));
    }
    negativeAgreed_ = {ds.currentRow(), q};
}

void LineGrid::setChoices(const QString& field, const QStringList& values)
{
    choices_.insert(columnOf(field), values);
}

void LineGrid::setKeyedChoices(const QString& field, const QList<std::pair<QString, QString>>& entries)
{
    QStringList texts;
    for (const auto& entry : entries)
        texts << entry.second;
    setChoices(field, texts);
    keyedChoices_.insert(columnOf(field), entries);
}

QString LineGrid::storedChoice(int column, const QString& text) const
{
    // Matching uses the trimmed text against the shown text or the key, in any case: with {"P",
    // "P:Programme"}, "p" or " p:programme " both store "P". With no match the text comes back
    // untrimmed.
    const QString typed = text.trimmed();
    for (const auto& [key, shown] : keyedChoices_.value(column))
        if (typed.compare(shown, Qt::CaseInsensitive) == 0 || typed.compare(key, Qt::CaseInsensitive) == 0)
            return key;
    return text;
}

void LineGrid::setColumnReadOnly(const QString& field)
{
    readOnly_.insert(columnOf(field));
}

QStringList LineGrid::choicesAt(int column) const
{
    return choices_.value(column);
}

int LineGrid::columnOf(const QString& field) const
{
    // Case-insensitive search of the model's columns; -1 when the field is not shown, which goTo
    // ignores.
    const auto& columns = datasetModel()->columns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool LineGrid::lineIsEmpty() const
{
    // Only a key field that exists and is blank makes a line empty; without a key field no line
    // counts as empty.
    const db::Field* key = dataset().findField(options_.keyField);
    return key && key->asString().trimmed().isEmpty();
}

bool LineGrid::hasPendingLine() const
{
    const db::Dataset& ds = dataset();
    if (!ds.isOpen() || !ds.isEditing() || lineIsEmpty())
        return false;
    // A row being inserted that has a key is pending as it is.
    if (ds.state() == db::Dataset::State::Insert)
        return true;
    // An edited row is pending only when a writable, non-calculated field differs from its stored
    // value.
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const db::Field& f = ds.field(i);
        if (!f.isCalculated() && !f.isReadOnly() && f.value() != ds.storedValue(ds.currentRow(), i))
            return true;
    }
    return false;
}

bool LineGrid::lineChecked()
{
    db::Dataset& ds = dataset();
    // The pick on the column being left is resolved first, so the screen's check sees the copied
    // particulars; this is skipped while a pick is already running.
    if (ds.isEditing() && !picking_ && !lineIsEmpty())
        resolvePickAt(currentIndex().column()); // the column the line is left from
    // The check runs only for a line in edit that has a key; with no check set, or nothing to
    // check, the line passes.
    return !lineCheck_ || !ds.isEditing() || lineIsEmpty() || lineCheck_();
}

void LineGrid::addPick(const LinePick& pick)
{
    const int column = columnOf(pick.field);
    // A pick on a field that is not a column is ignored.
    if (column < 0)
        return;
    // The currentChanged connection is made once, with the first pick; later picks are only added
    // to picks_.
    if (picks_.isEmpty())
        connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current, const QModelIndex& previous) {
                    // Leaving a column for another of the same line; a line just begun is not left.
                    if (previous.isValid() && current.row() == previous.row() && current.column() != previous.column()
                        && dataset().isEditing() && !picking_)
                        resolvePickAt(previous.column());
                });
    picks_.insert(column, pick);
}

bool LineGrid::resolvePick(const QString& field)
{
    return resolvePickAt(columnOf(field));
}

bool LineGrid::resolvePickAt(int column)
{
    const auto it = picks_.constFind(column);
    db::Dataset& ds = dataset();
    if (it == picks_.constEnd() || !ds.isOpen() || !ds.isEditing())
        return true;
    const LinePick pick = *it;
    const QVariant code = ds.value(pick.field);
    const QString typed = code.toString().trimmed();
    const QVariant applied = pickApplied_.value(column);
    // An empty code is left alone unless whenEmpty is set; with onlyWhenChanged, a code equal to
    // the applied one is left alone too.
    if ((typed.isEmpty() && !pick.whenEmpty) || (pick.onlyWhenChanged && !typed.isEmpty() && code == applied))
        return true;
    // picking_ stops lineChecked and the column-change handler from resolving again while resolve
    // runs.
    picking_ = true;
    std::optional<PickedRow> row;
    const bool resolved = guarded([&] { row = pick.resolve(typed, this); });
    picking_ = false;
    // Copying runs only when resolve succeeded and returned a row; the dataset is put back in edit
    // if it left edit meanwhile.
    const bool copied = resolved && row && guarded([&] {
        if (!ds.isEditing())
            ds.edit();
        ds.setValue(pick.field, row->code);
        for (const auto& [from, to] : pick.copy)
            ds.setValue(to, row->value(from));
        if (pick.apply)
            pick.apply(ds, *row);
    });
    // On success the new code becomes the applied one, so leaving the column again does nothing;
    // on cancel or failure the code held before is written back.
    if (copied)
        pickApplied_.insert(column, ds.value(pick.field));
    else if (ds.isEditing()) // nothing chosen: nothing copied, the line keeps the code it held
        guarded([&] { ds.setValue(pick.field, applied); });
    return copied;
}

void LineGrid::goTo(int row, int column)
{
    // Rows out of range and negative columns are ignored, so a field that is not a column leaves
    // the cursor where it is.
    if (row >= 0 && row < model()->rowCount() && column >= 0)
        setCurrentIndex(model()->index(row, column));
}

void LineGrid::goToField(const QString& field)
{
    goTo(dataset().currentRow(), columnOf(field));
}

void LineGrid::moveNext()
{
    db::Dataset& ds = dataset();
    if (!ds.isOpen())
        return;
    // enterPath, when set, replaces enterFields and is asked at each Enter; an empty list from it
    // disables Enter.
    const QStringList path = options_.enterPath ? options_.enterPath() : options_.enterFields;
    if (options_.enterPath && path.isEmpty())
        return;
    const int column = currentIndex().column();
    const auto& columns = datasetModel()->columns();
    // The screen's Enter action goes first and may take the key.
    if (enterAction_ && column >= 0 && column < columns.size() && enterAction_(columns[column].field))
        return;
    // Moves to the first path entry whose column lies right of the current one: with path {Code,
    // Qte, Prix} at columns 0, 3 and 5, Enter on column 3 goes to column 5.
    for (const QString& field : path) {
        if (columnOf(field) > column) {
            goTo(ds.currentRow(), columnOf(field));
            return;
        }
    }
    // Past the last path column, validateLine, when set, replaces saving the line.
    if (options_.validateLine) {
        options_.validateLine();
        return;
    }
    // The last named column: the line is saved and a new one begins; a line without its key
    // column is neither saved nor followed by another.
    if ((ds.currentRow() >= 0 && lineIsEmpty()) || !lineChecked())
        return;
    // Post and append share one guarded, so a refused post appends nothing.
    if (!guarded([&] {
            if (ds.isEditing())
                ds.post();
            ds.append();
        }))
        return;
    // The new line starts on the first path column, or on column 0.
    goTo(ds.currentRow(), path.isEmpty() ? 0 : columnOf(path.front()));
}

void LineGrid::leaveLine()
{
    db::Dataset& ds = dataset();
    if (!ds.isOpen() || !ds.isEditing() || !lineChecked())
        return;
    // An empty line is cancelled rather than posted, so it never reaches the database.
    guarded([&] {
        if (lineIsEmpty())
            ds.cancel();
        else
            ds.post();
    });
}

void LineGrid::leaveVertical(int delta)
{
    db::Dataset& ds = dataset();
    if (!ds.isOpen())
        return;
    // The column is kept across rows; no current index (-1) becomes column 0.
    const int column = std::max(currentIndex().column(), 0);
    if (!lineChecked())
        return;
    // An empty line, or any line on Up when upDiscards is set, is cancelled, and the cursor stays
    // on the same column of the row the dataset is now on.
    if (ds.isEditing() && (lineIsEmpty() || (delta < 0 && options_.upDiscards))) {
        guarded([&] { ds.cancel(); });
        goTo(ds.currentRow(), column);
        return;
    }
    // A refused post keeps the cursor on the line.
    if (ds.isEditing() && !guarded([&] { ds.post(); }))
        return;
    const int target = ds.currentRow() + delta;
    // Beyond the last row with nothing more to fetch, Down appends a new line on the first enter
    // field; otherwise the cursor moves to the target row, never above row 0.
    if (target >= ds.rowCount() && !ds.canFetchMore()) {
        if (delta > 0 && guarded([&] { ds.append(); }))
            goTo(ds.currentRow(), options_.enterFields.isEmpty() ? column : columnOf(options_.enterFields.front()));
        return;
    }
    goTo(std::max(target, 0), column);
}

void LineGrid::addLine()
{
    db::Dataset& ds = dataset();
    if (!ds.isOpen())
        return;
    setFocus(Qt::OtherFocusReason); // the header is saved first
    if (!lineChecked() || !guarded([&] {
            // A blank row already being inserted is reused rather than appending a second one.
            if (ds.state() != db::Dataset::State::Insert || !lineIsEmpty())
                ds.append();
        }))
        return;
    goTo(ds.currentRow(), options_.enterFields.isEmpty() ? 0 : columnOf(options_.enterFields.front()));
}

void LineGrid::modifyLine()
{
    db::Dataset& ds = dataset();
    if (!ds.isOpen() || ds.isEmpty())
        return;
    setFocus(Qt::OtherFocusReason);
    // A failure to enter edit is only reported.
    if (!ds.isEditing())
        guarded([&] { ds.edit(); });
}

QWidget* LineGrid::lineButtons()
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("lineButtons"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each entry gets a button and a grid context-menu action calling the same slot; its caption
    // also serves as the button's object name.
    const std::pair<const char*, void (LineGrid::*)()> entries[] = {
        {"Ajouter", &LineGrid::addLine}, {"Modifier", &LineGrid::modifyLine}, {"Suprimer", &LineGrid::deleteLine}};
    for (const auto& [caption, slot] : entries) {
        auto* button = new QPushButton(QString::fromUtf8(caption));
        button->setObjectName(button->text());
        button->setAutoDefault(false);
        // Tab skips the buttons, and they never act as a default button on Enter.
        button->setFocusPolicy(Qt::ClickFocus);
        connect(button, &QPushButton::clicked, this, slot);
        layout->addWidget(button);
        auto* action = new QAction(button->text(), this);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    }
    layout->addStretch(1);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    return row;
}

void LineGrid::deleteLine()
{
    db::Dataset& ds = dataset();
    // Nothing happens on a closed or empty dataset, or when the user does not answer Yes.
    if (!ds.isOpen() || ds.isEmpty() || !confirmDelete(this))
        return;
    guarded([&] { ds.remove(); });
}

void LineGrid::keyPressEvent(QKeyEvent* event)
{
    // Keys typed while no cell is edited, handled like the delegate's keys inside an editor; other
    // keys go to QTableView, where any key starts editing.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveNext();
        return;
    case Qt::Key_Up:
        leaveVertical(-1);
        return;
    case Qt::Key_Down:
        leaveVertical(1);
        return;
    case Qt::Key_F10:
        emit validateRequested();
        return;
    default:
        QTableView::keyPressEvent(event);
    }
}

void LineGrid::focusInEvent(QFocusEvent* event)
{
    DataGrid::focusInEvent(event);
    // inside_ makes the header save and the first-line append happen once per entry into the grid,
    // not on returns from a cell editor, a popup or another window.
    if (inside_ || event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    inside_ = true;
    // When beforeEnter fails, inside_ stays set, so it is retried only after the focus has left
    // the grid.
    if (options_.beforeEnter && !guarded(options_.beforeEnter))
        return;
    db::Dataset& ds = dataset();
    // An empty dataset gets a first line at once, placed on the first enter field.
    if (ds.isOpen() && ds.isEmpty() && guarded([&] { ds.append(); }))
        goTo(0, options_.enterFields.isEmpty() ? 0 : columnOf(options_.enterFields.front()));
}

void LineGrid::focusOutEvent(QFocusEvent* event)
{
    DataGrid::focusOutEvent(event);
    QWidget* now = QApplication::focusWidget();
    // inside_ is cleared only when the focus goes to a widget outside the grid, not for the grid's
    // own editors, popups or window switches.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason
        && (!now || !isAncestorOf(now)))
        inside_ = false;
}
