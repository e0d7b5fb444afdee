/*
 * Builds a select list dialog from its declaration: a filter band (free boxes or a title search),
 * a grid over the dataset, a row count and buttons. Each edit in a box rewrites and reopens the
 * dataset, through pickerFilterSql, or through TitleSearch when the band is a title search. The
 * dataset is opened only on the first show. Choosing a row either accepts the dialog or edits the
 * row, depending on the mode, and done() captures the picked row before the dialog closes. The
 * event filter moves focus between the boxes and the grid with the arrow keys.
 */
#include "select_screen.h"

#include "period_box.h"

#include "data_grid.h"
#include "dataservice.h"
#include "db/dataset.h"
#include "db/error.h"
#include "error_report.h"
#include "guarded.h"
#include "list_actions.h"
#include "row_count_label.h"
#include "search_sql.h"
#include "title_search.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::unique_ptr<db::Dataset> ownDataset(const QString& name)
{
    // Throws when the data module is missing, so the constructor fails before any widget is built.
    if (!TDataservice::instance())
        throw db::Error(QStringLiteral("Le module de données n'est pas créé."));
    return TDataservice::instance()->ownDataset(name);
}

} // namespace

// decl is copied here, not moved, because decl.dataset is read in the same argument list, whose
// order of evaluation is unspecified.
SelectScreen::SelectScreen(SelectScreenDecl decl, CallingMode mode, QWidget* parent)
    : SelectScreen(decl, ownDataset(decl.dataset), nullptr, parent, mode)
{
}

SelectScreen::SelectScreen(SelectScreenDecl decl, QWidget* parent) : SelectScreen(std::move(decl), CallingMode::Pick, parent)
{
}

SelectScreen::SelectScreen(SelectScreenDecl decl, db::Dataset& dataset, QWidget* parent, CallingMode mode)
    : SelectScreen(std::move(decl), nullptr, &dataset, parent, mode)
{
}

// Every public constructor ends here. own_ holds a dataset made for this screen or is null, and
// dataset_ points at the given dataset when there is one. dataset_ can read own_ because own_ is
// declared before it and is therefore already moved in.
SelectScreen::SelectScreen(SelectScreenDecl decl, std::unique_ptr<db::Dataset> own, db::Dataset* given,
                           QWidget* parent, CallingMode mode)
    : QDialog(parent), decl_(std::move(decl)), own_(std::move(own)), dataset_(given ? given : own_.get()), mode_(mode)
{
    setObjectName(decl_.className);
    setWindowTitle(decl_.caption);
    auto* layout = body_ = new QVBoxLayout(this);
    auto* band = new QHBoxLayout;
    // Each box gets the key filter and the length limit here and joins boxes_; the order of boxes_
    // is the order that Left and Right follow in eventFilter.
    const auto watch = [this](QLineEdit* box) {
        box->installEventFilter(this);
        box->setMaxLength(searchTextLimit);
        boxes_ << box;
        return box;
    };
    if (decl_.band == SelectScreenDecl::Band::TitleSearch) {
        searchLabel_ = new QLabel;
        searchLabel_->setMinimumWidth(140);
        searchLabel_->setObjectName(QStringLiteral("searchLabel"));
        band->addWidget(searchLabel_);
        auto* box = watch(new QLineEdit);
        box->setObjectName(QStringLiteral("searchBox"));
        band->addWidget(box, 1);
    } else {
        band->addWidget(new QLabel(QStringLiteral("Filtre")));
        // At least one box is made even when no box column is declared; FiltrerAffichage then
        // matches that box against codeColumn.
        for (qsizetype i = 0; i < std::max<qsizetype>(1, decl_.boxColumns.size()); ++i) {
            auto* box = watch(new QLineEdit);
            box->setObjectName(QStringLiteral("box%1").arg(i + 1));
            connect(box, &QLineEdit::textEdited, this, [this, box](const QString& typed) {
                // Typed text is upper-cased in place with the cursor kept where it was; setText
                // does not emit textEdited, so this handler is not entered again.
                if (typed != typed.toUpper()) {
                    const int cursor = box->cursorPosition();
                    box->setText(typed.toUpper());
                    box->setCursorPosition(cursor);
                }
                FiltrerAffichage();
            });
            band->addWidget(box, i == 0 ? 1 : 2);
        }
    }
    layout->addLayout(band);

    grid_ = new DataGrid(*dataset_, decl_.columns);
    grid_->installEventFilter(this);
    grid_->rememberWidths(decl_.className);
    layout->addWidget(grid_, 1);
    connect(grid_, &DataGrid::rowChosen, this, &SelectScreen::choose);
    // boxes_ always holds at least one box at this point, so first() is valid when the grid is
    // left from its top row.
    connect(grid_, &DataGrid::leftAtTop, this, [this] { boxes_.first()->setFocus(); });
    if (decl_.band == SelectScreenDecl::Band::TitleSearch)
        search_ = new TitleSearch(grid_, searchLabel_, boxes_.first(), {decl_.table, decl_.searches, true, {}, true, {}, {}}, this);

    buttons_ = new QHBoxLayout;
    buttons_->addWidget(new RowCountLabel(*dataset_, decl_.rowNoun));
    const auto button = [this](const QString& caption, void (SelectScreen::*slot)()) {
        auto* b = new QPushButton(caption);
        b->setObjectName(caption);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons_->addWidget(b);
        return b;
    };
    if (decl_.actionButtons) {
        button(QStringLiteral("Ajouter"), &SelectScreen::BtnAjouterClick);
        button(QStringLiteral("Modifier"), &SelectScreen::BtnModifierClick);
        button(QStringLiteral("Suprimer"), &SelectScreen::BtnSupprimerClick);
    }
    buttons_->addStretch();
    // OK is always created and only hidden when showOk is false, so okButton() never returns null.
    ok_ = button(QStringLiteral("OK"), &SelectScreen::choose);
    ok_->setVisible(decl_.showOk);
    if (decl_.actionButtons)
        quit_ = button(QStringLiteral("Quitter"), &QDialog::reject);
    layout->addLayout(buttons_);
    for (const auto& [caption, action] : decl_.extraButtons)
        addButton(caption, action);

    // The grid's context menu offers Ajouter, Modifier and Supprimer even when the action buttons
    // are not shown.
    const auto action = [this](const QString& text, void (SelectScreen::*slot)()) {
        auto* a = new QAction(text, grid_);
        connect(a, &QAction::triggered, this, slot);
        grid_->addAction(a);
    };
    action(QStringLiteral("Ajouter"), &SelectScreen::BtnAjouterClick);
    action(QStringLiteral("Modifier"), &SelectScreen::BtnModifierClick);
    action(QStringLiteral("Supprimer"), &SelectScreen::BtnSupprimerClick);
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    resize(640, 420);
}

QPushButton* SelectScreen::addButton(const QString& caption, SelectAction action)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(caption);
    b->setAutoDefault(false);
    // The action is moved into the slot, which runs it through guarded with this screen.
    connect(b, &QPushButton::clicked, this, [this, action = std::move(action)] { guarded([&] { action(*this); }); });
    // Inserting at quit_'s index places the new button just before Quitter; without quit_ it goes
    // after the stretch and OK.
    buttons_->insertWidget(quit_ ? buttons_->indexOf(quit_) : buttons_->count(), b);
    return b;
}

void SelectScreen::addBelowBand(QWidget* widget)
{
    // Inserting at the grid's index places the widget between the band and the grid; widgets added
    // by several calls stack in call order.
    body_->insertWidget(body_->indexOf(grid_), widget);
}

void SelectScreen::addPeriodBox(const QString& duCaption, const QString& auCaption)
{
    // dateBox_ stays null unless this is called, and setDatesVisible, du and au dereference it
    // without a check.
    dateBox_ = new PeriodBox(duCaption, auCaption);
    dateBox_->hide();
    addBelowBand(dateBox_);
}

void SelectScreen::setDatesVisible(bool visible)
{
    dateBox_->setVisible(visible);
}

QDate SelectScreen::du() const
{
    return dateBox_->du();
}

QDate SelectScreen::au() const
{
    return dateBox_->au();
}

EditScreenFactory SelectScreen::editScreen()
{
    if (!decl_.editScreen)
        return {};
    // The factory captures this and so stays usable only while the screen exists; it passes the
    // screen's dataset to the declared factory.
    return [this](QWidget* parent) { return decl_.editScreen(*dataset_, parent); };
}

void SelectScreen::BtnAjouterClick()
{
    if (decl_.onAdd)
        decl_.onAdd(*this);
    else
        addWithEditScreen(*dataset_, editScreen(), this, true);
}

void SelectScreen::BtnModifierClick()
{
    modifyWithEditScreen(*dataset_, editScreen(), this);
}

void SelectScreen::BtnSupprimerClick()
{
    deleteCurrentRow(*dataset_, this);
}

void SelectScreen::showEvent(QShowEvent* event)
{
    // The dates are reset on every show, before the first-show return, so each pick starts from
    // today.
    if (dateBox_)
        dateBox_->setToday();
    QDialog::showEvent(event);
    // Only the first show closes and reopens the dataset; later shows keep the current filter and
    // row.
    if (opened_)
        return;
    opened_ = true;
    guarded([this] {
        dataset_->close();
        dataset_->open();
    });
    grid_->showCurrentRow();
    boxes_.first()->setFocus();
    // Columns that the grid reports as unknown are reported once, after the first open.
    if (const QStringList unknown = grid_->unknownColumns(); !unknown.isEmpty())
        reportError(QStringLiteral("Colonne(s) inconnue(s) de « %1 » : %2.")
                        .arg(dataset_->name(), unknown.join(QStringLiteral(", "))));
}

void SelectScreen::FiltrerAffichage()
{
    if (search_) {
        search_->FiltrerAffichage();
        return;
    }
    QStringList texts;
    for (QLineEdit* box : boxes_)
        texts << box->text();
    // With no box columns declared, the single box filters codeColumn.
    const QStringList columns = decl_.boxColumns.isEmpty() ? QStringList{decl_.codeColumn} : decl_.boxColumns;
    guarded([&] {
        // The dataset is closed before its statement and parameters change and is reopened with
        // the new ones.
        dataset_->close();
        pickerFilterSql(decl_.table, columns, texts, decl_.orderDescColumn, decl_.keptCondition, decl_.order)
            .applyTo(*dataset_);
        dataset_->open();
    });
    // A failed or empty filter puts focus back in the first box, so the user can keep typing.
    if (!dataset_->isOpen() || dataset_->isEmpty())
        boxes_.first()->setFocus();
}

void SelectScreen::choose()
{
    // In manage mode choosing a row edits it, whether or not the dialog is modal.
    if (mode_ == CallingMode::Manage)
        BtnModifierClick();
    // From the ribbon a picker is only a list: choosing does nothing.
    else if (isModal() && dataset_->isOpen() && !dataset_->isEmpty())
        accept();
}

std::optional<PickedRow> SelectScreen::pick()
{
    exec();
    return picked_;
}

void SelectScreen::done(int result)
{
    // A cancelled picker returns nothing, whatever row happens to be current.
    picked_.reset();
    // Only an accepted result on an open dataset with a current row fills picked_; a failure while
    // reading the row leaves it empty.
    if (result == Accepted && dataset_->isOpen() && dataset_->currentRow() >= 0)
        guarded([&] { picked_ = pickedRow(*dataset_, decl_.codeColumn, decl_.labelColumn); });
    QDialog::done(result);
}

bool SelectScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The grid is not a QLineEdit, so for the grid the cast gives null and indexOf gives -1; the
    // arrow rules below apply only to the boxes.
    const int i = boxes_.indexOf(qobject_cast<QLineEdit*>(watched));
    if (i >= 0) {
        if (key == Qt::Key_Down) {
            grid_->setFocus();
            grid_->showCurrentRow();
            return true;
        }
        // Right on the last box and Left on the first fall through, so the cursor moves inside the
        // box as usual.
        if (key == Qt::Key_Right && i + 1 < boxes_.size()) {
            boxes_[i + 1]->setFocus();
            return true;
        }
        if (key == Qt::Key_Left && i > 0) {
            boxes_[i - 1]->setFocus();
            return true;
        }
        // Return and Enter are swallowed in a box, so they neither accept the dialog nor press a
        // button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true; // no default button to press
    }
    return QDialog::eventFilter(watched, event);
}
