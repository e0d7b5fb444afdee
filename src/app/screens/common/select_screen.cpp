#include "select_screen.h"

#include "data_grid.h"
#include "dataservice.h"
#include "db/dataset.h"
#include "db/error.h"
#include "guarded.h"
#include "handover.h"
#include "list_actions.h"
#include "row_count_label.h"
#include "search_sql.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SelectScreen::SelectScreen(SelectScreenDecl decl, QWidget* parent)
    : SelectScreen(decl, TDataservice::shared(decl.dataset), parent)
{
}

SelectScreen::SelectScreen(SelectScreenDecl decl, db::Dataset& dataset, QWidget* parent)
    : QDialog(parent), decl_(std::move(decl)), dataset_(dataset)
{
    setObjectName(decl_.className);
    setWindowTitle(decl_.caption);
    auto* layout = new QVBoxLayout(this);
    auto* band = new QHBoxLayout;
    band->addWidget(new QLabel(QStringLiteral("Filtre")));
    for (qsizetype i = 0; i < std::max<qsizetype>(1, decl_.boxColumns.size()); ++i) {
        auto* box = new QLineEdit;
        box->setObjectName(QStringLiteral("box%1").arg(i + 1));
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this, box](const QString& typed) {
            if (typed != typed.toUpper()) {
                const int cursor = box->cursorPosition();
                box->setText(typed.toUpper());
                box->setCursorPosition(cursor);
            }
            FiltrerAffichage();
        });
        band->addWidget(box, i == 0 ? 1 : 2);
        boxes_ << box;
    }
    layout->addLayout(band);

    grid_ = new DataGrid(dataset_, decl_.columns);
    grid_->installEventFilter(this);
    grid_->rememberWidths(decl_.className);
    layout->addWidget(grid_, 1);
    connect(grid_, &DataGrid::rowChosen, this, &SelectScreen::choose);
    connect(grid_, &DataGrid::leftAtTop, this, [this] { boxes_.first()->setFocus(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new RowCountLabel(dataset_, decl_.rowNoun));
    buttons->addStretch();
    ok_ = new QPushButton(QStringLiteral("OK"));
    ok_->setAutoDefault(false);
    ok_->setVisible(decl_.showOk);
    connect(ok_, &QPushButton::clicked, this, &SelectScreen::choose);
    buttons->addWidget(ok_);
    layout->addLayout(buttons);

    auto action = [this](const QString& text, std::function<void()> run) {
        auto* a = new QAction(text, grid_);
        connect(a, &QAction::triggered, this, run);
        grid_->addAction(a);
    };
    action(QStringLiteral("Ajouter"), [this] { addWithEditScreen(dataset_, decl_.editScreen, this, true); });
    action(QStringLiteral("Modifier"), [this] { modifyWithEditScreen(dataset_, decl_.editScreen, this); });
    action(QStringLiteral("Supprimer"), [this] { deleteCurrentRow(dataset_, this); });
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    resize(640, 420);
}

void SelectScreen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (opened_)
        return;
    opened_ = true;
    guarded([this] {
        dataset_.close();
        dataset_.open();
    });
    grid_->showCurrentRow();
    boxes_.first()->setFocus();
}

void SelectScreen::FiltrerAffichage()
{
    QStringList texts;
    for (QLineEdit* box : boxes_)
        texts << box->text();
    const QStringList columns = decl_.boxColumns.isEmpty() ? QStringList{decl_.codeColumn} : decl_.boxColumns;
    guarded([&] {
        dataset_.close();
        dataset_.setSql(pickerFilterSql(decl_.table, columns, texts, decl_.orderDescColumn));
        dataset_.open();
    });
    if (!dataset_.isOpen() || dataset_.isEmpty())
        boxes_.first()->setFocus();
}

void SelectScreen::choose()
{
    // From the ribbon the screen is only a list: choosing does nothing.
    if (isModal() && dataset_.isOpen() && !dataset_.isEmpty())
        accept();
}

void SelectScreen::done(int result)
{
    // A cancelled picker hands nothing over, whatever row happens to be current.
    HandOver& h = handOver();
    const bool picked = result == Accepted && dataset_.isOpen() && dataset_.currentRow() >= 0;
    h.pickedCode = picked && !decl_.codeColumn.isEmpty() ? dataset_.field(decl_.codeColumn).asString() : QString();
    h.pickedLabel = picked && !decl_.labelColumn.isEmpty() ? dataset_.field(decl_.labelColumn).asString() : QString();
    QDialog::done(result);
}

bool SelectScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int i = boxes_.indexOf(qobject_cast<QLineEdit*>(watched));
    if (i >= 0) {
        if (key == Qt::Key_Down) {
            grid_->setFocus();
            grid_->showCurrentRow();
            return true;
        }
        if (key == Qt::Key_Right && i + 1 < boxes_.size()) {
            boxes_[i + 1]->setFocus();
            return true;
        }
        if (key == Qt::Key_Left && i > 0) {
            boxes_[i - 1]->setFocus();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true; // no default button to press
    }
    return QDialog::eventFilter(watched, event);
}
