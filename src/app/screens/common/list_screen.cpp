/*
 * Builds the common main list window over one dataset: title, search band, grid, row count and
 * buttons, with the same actions on a right-click menu. The actions are wired to the add, modify
 * and delete helpers of list_actions. A declared statement replaces the dataset's for the window's
 * life, and the destructor restores the one found. Before modify and delete, the list is re-read
 * and the current row found again by the declared key. When the window comes back from behind
 * another, it re-reads, using the MDI sub-window's state changes when it has one and its own
 * activation events otherwise.
 */
#include "list_screen.h"

#include "data_grid.h"
#include "dataservice.h"
#include "db/dataset.h"
#include "db/error.h"
#include "error_report.h"
#include "guarded.h"
#include "list_actions.h"
#include "row_count_label.h"
#include "title_search.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

// Uses the shared dataset named in the declaration.
ListScreen::ListScreen(ListScreenDecl decl, QWidget* parent) : ListScreen(decl, TDataservice::shared(decl.dataset), parent)
{
}

ListScreen::ListScreen(ListScreenDecl decl, db::Dataset& dataset, QWidget* parent)
    : QWidget(parent), decl_(std::move(decl)), dataset_(dataset)
{
    setObjectName(decl_.className);
    setWindowTitle(decl_.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized); // the main window opens it maximised in its frame

    // `body_` is kept so addBelowGrid can insert widgets right after the grid.
    auto* layout = body_ = new QVBoxLayout(this);
    auto* title = new QLabel(decl_.title);
    title->setAlignment(Qt::AlignCenter);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    title->setFont(big);
    layout->addWidget(title);

    auto* band = new QHBoxLayout;
    searchLabel_ = new QLabel;
    searchLabel_->setMinimumWidth(140);
    searchLabel_->setObjectName(QStringLiteral("searchLabel"));
    searchBox_ = new QLineEdit;
    searchBox_->setObjectName(QStringLiteral("searchBox"));
    band->addWidget(searchLabel_);
    band->addWidget(searchBox_, 1);
    layout->addLayout(band);

    grid_ = new DataGrid(dataset_, decl_.columns);
    grid_->rememberWidths(decl_.className);
    layout->addWidget(grid_, 1);
    rowCount_ = new RowCountLabel(dataset_, decl_.rowNoun);
    layout->addWidget(rowCount_);

    buttons_ = new QHBoxLayout;
    // Each button's object name is its caption, so a button can be found by its caption.
    auto button = [this](const QString& caption, void (ListScreen::*slot)()) {
        auto* b = new QPushButton(caption);
        b->setObjectName(caption);
        connect(b, &QPushButton::clicked, this, slot);
        buttons_->addWidget(b);
        return b;
    };
    add_ = button(QStringLiteral("Ajouter"), &ListScreen::BtnAjouterClick);
    button(QStringLiteral("Modifier"), &ListScreen::BtnModifierClick);
    button(decl_.deleteCaption, &ListScreen::BtnSupprimerClick);
    buttons_->addStretch();
    close_ = button(decl_.closeCaption, &ListScreen::BtnFermerClick);
    layout->addLayout(buttons_);

    auto action = [this](const QString& text, void (ListScreen::*slot)()) {
        auto* a = new QAction(text, this);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
    };
    action(QStringLiteral("Ajouter"), &ListScreen::BtnAjouterClick);
    action(QStringLiteral("Modifier"), &ListScreen::BtnModifierClick);
    action(QStringLiteral("Supprimer"), &ListScreen::BtnSupprimerClick);
    // The separator is the point where addMenuEntry inserts a screen's own entries, just before
    // the close entry.
    menuSeparator_ = new QAction(this);
    menuSeparator_->setSeparator(true);
    addAction(menuSeparator_);
    action(decl_.closeCaption, &ListScreen::BtnFermerClick);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    search_ = new TitleSearch(grid_, searchLabel_, searchBox_,
                              {decl_.table, decl_.searches, decl_.upperCaseSearch, decl_.descendingTitles, decl_.titleSort,
                               decl_.sortExpressions, decl_.defaultSearch}, this);
    // Choosing a row in the grid takes the same path as Modifier, re-read included.
    connect(grid_, &DataGrid::rowChosen, this, &ListScreen::BtnModifierClick);

    // The statement found is saved before it is replaced, so the destructor can restore it; a set
    // `sqlOwner_` means that restore is due.
    if (!decl_.sql.isEmpty()) {
        sqlOwner_ = &dataset_;
        foundSql_ = dataset_.sql();
        guarded([this] { dataset_.setSql(decl_.sql); });
    }
    // Otherwise the statement the dataset holds now (another screen's filter included) is kept.
    reopenDataset();
}

// The next screen over the shared dataset finds the statement this list found, its searches undone.
ListScreen::~ListScreen()
{
    // `sqlOwner_` is a QPointer, so when the dataset has already been destroyed it reads null and
    // nothing is restored.
    if (sqlOwner_)
        guarded([this] {
            sqlOwner_->close();
            sqlOwner_->setSql(foundSql_);
        });
}

void ListScreen::reopenDataset()
{
    guarded([this] {
        dataset_.close();
        dataset_.open();
        // Document lists open on their last row, the most recent document.
        if (decl_.documentList)
            dataset_.last();
    });
    // Called outside `guarded`, so the grid is positioned even when reopening failed.
    grid_->showCurrentRow();
}

// Found again by the declared key, else by the first column; a row gone leaves the list near where
// it was.
void ListScreen::rereadStayingOnRow()
{
    // Skipped while a row is being edited, so that the re-read never closes the dataset under the
    // edit.
    if (dataset_.isEditing())
        return;
    // The key is rereadKey, else the first column's field, else empty.
    const QString keyField = !decl_.rereadKey.isEmpty() ? decl_.rereadKey
                             : decl_.columns.isEmpty()  ? QString()
                                                        : decl_.columns.first().field;
    const int row = dataset_.isOpen() ? dataset_.currentRow() : -1;
    QVariant key;
    // The key is read only when a row is current and the key field exists; otherwise `key` stays
    // null and only the row position is used.
    if (row >= 0 && dataset_.findField(keyField))
        guarded([&] { key = dataset_.value(keyField); });
    guarded([&] {
        dataset_.close();
        dataset_.open();
        // With no row current before, the list reopens as it would on opening.
        if (row < 0) {
            if (decl_.documentList)
                dataset_.last();
            return;
        }
        if (!key.isNull() && dataset_.locate(keyField, key))
            return;
        // Falls back on position: fetches until the old index exists or nothing more can be
        // fetched, then clamps. If the list was on row 40 and only 35 rows remain, row 34 becomes
        // current.
        while (dataset_.rowCount() <= row && dataset_.canFetchMore())
            dataset_.fetchMore();
        if (!dataset_.isEmpty())
            dataset_.setCurrentRow(std::min(row, dataset_.rowCount() - 1));
    });
    grid_->showCurrentRow();
}

QPushButton* ListScreen::addButton(const QString& caption, std::function<void()> action)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(caption);
    // The action is copied into the slot, and each click runs it under `guarded`.
    connect(b, &QPushButton::clicked, this, [action] { guarded(action); });
    // Inserted at the index of `close_`, so it lands just before Fermer and after the screen's
    // earlier buttons.
    buttons_->insertWidget(buttons_->indexOf(close_), b);
    return b;
}

QAction* ListScreen::addMenuEntry(const QString& text, std::function<void()> action)
{
    auto* a = new QAction(text, this);
    // Without an action, the entry is shown but connected to nothing.
    if (action)
        connect(a, &QAction::triggered, this, [action] { guarded(action); });
    insertAction(menuSeparator_, a);
    return a;
}

void ListScreen::addBelowGrid(QWidget* widget)
{
    // Goes right after the grid, so each later call places its widget above those added before.
    body_->insertWidget(body_->indexOf(grid_) + 1, widget);
}

void ListScreen::BtnAjouterClick()
{
    // A declared onAdd replaces the edit screen entirely and skips the rereadAfterEdit step.
    if (decl_.onAdd) {
        guarded([this] { decl_.onAdd(*this); });
        return;
    }
    addWithEditScreen(dataset_, decl_.editScreen, this, decl_.appendNew);
    // The result is ignored, so the re-read runs whether the row was saved or cancelled.
    if (decl_.rereadAfterEdit)
        rereadCurrentRow();
}

// Another workstation may have added or removed rows since the list was read: the row acted on
// is the one the user chose. False when it is gone.
bool ListScreen::rereadCurrentRow()
{
    // Returns true, meaning act on the current row as it is, when there is no key, the dataset is
    // closed or editing, or no row is current.
    if (decl_.rereadKey.isEmpty() || !dataset_.isOpen() || dataset_.isEditing() || dataset_.currentRow() < 0)
        return true;
    // The key is taken before the close, because the re-read moves the current row.
    const QVariant key = dataset_.value(decl_.rereadKey);
    bool found = false;
    const bool read = guarded([&] {
        dataset_.close();
        dataset_.open();
        found = dataset_.locate(decl_.rereadKey, key);
    });
    grid_->showCurrentRow();
    // A failed read is not reported as a row gone, but `found` stays false, so the caller still
    // does not act.
    if (read && !found)
        reportError(db::messageFor(db::ErrorKind::RowGone));
    return found;
}

void ListScreen::BtnModifierClick()
{
    if (!rereadCurrentRow())
        return;
    if (decl_.onModify)
        guarded([this] { decl_.onModify(*this); });
    else
        modifyWithEditScreen(dataset_, decl_.editScreen, this);
    if (decl_.rereadAfterEdit)
        rereadCurrentRow();
}

void ListScreen::BtnSupprimerClick()
{
    // Deletes only when the row is still there. deleteQuestionOf is called only when there are
    // rows, because it reads the current row's fields.
    if (rereadCurrentRow())
        deleteCurrentRow(dataset_, this,
                         decl_.deleteQuestionOf && !dataset_.isEmpty() ? decl_.deleteQuestionOf(dataset_) : decl_.deleteQuestion);
}

void ListScreen::closeEvent(QCloseEvent* event)
{
    // The pending edit is cancelled and the dataset closed before the widget closes;
    // WA_DeleteOnClose then frees the widget.
    guarded([this] {
        dataset_.cancel();
        dataset_.close();
    });
    QWidget::closeEvent(event);
}

void ListScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Inside the main window the sub-window, not this widget, is what becomes active.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !watchingSubWindow_ && decl_.reopenOnActivate) {
        watchingSubWindow_ = true;
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates was, Qt::WindowStates now) {
            // Only a change of the active flag counts; other state changes, such as maximising,
            // are ignored.
            if (now.testFlag(Qt::WindowActive) != was.testFlag(Qt::WindowActive))
                activationChanged(now.testFlag(Qt::WindowActive));
        });
    }
}

bool ListScreen::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    // Outside a watched sub-window, the widget's own activation events drive the re-read.
    if ((type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) && !watchingSubWindow_)
        activationChanged(type == QEvent::WindowActivate);
    return QWidget::event(event);
}

// The list was read as it opened: only coming back from behind another window reads it again.
void ListScreen::activationChanged(bool active)
{
    // std::exchange returns the flag and clears it. The list re-reads only when activated after a
    // deactivation, never on its first activation after opening.
    if (!active)
        leftBehind_ = true;
    else if (std::exchange(leftBehind_, false) && decl_.reopenOnActivate)
        rereadStayingOnRow();
}

void addOldPrintEntries(ListScreen& list)
{
    // The entries are added with no action, so they are inert.
    for (const char* entry : {"Visualiser BL", "Imprimer BL", "Visualiser Fact", "Imprimer Fact"})
        list.addMenuEntry(QString::fromUtf8(entry));
}
