/*
 * Runs a modal dialog around a DocumentForm and decides what closing means for the header row and
 * its line grids. Accepting first leaves the current line of every grid and stops if one is still
 * editing. It then drops a new document left without lines, and otherwise posts the header; a
 * refused post is reported and focus goes to the control faultyControl picks. Rejecting asks about
 * each pending line, then cancels every grid and, unless it was already dropped, the header. new_
 * is fixed at the first show, so only a row inserting when the screen opened can be dropped.
 */
#include "edit_screen.h"

#include "db/dataset.h"
#include "db/error.h"
#include "error_report.h"
#include "focus_chain.h"
#include "guarded.h"
#include "line_grid.h"

#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

// The control of the field a refused post points at: a required field left empty, the column the
// error names, or the key when the code already exists. Null when none can be told.
QWidget* faultyControl(const FieldBinder& binder, const db::Error& error)
{
    const db::Dataset& ds = binder.dataset();
    QWidget* named = nullptr;
    QWidget* key = nullptr;
    for (QWidget* control : binder.controls()) {
        const db::Field* f = ds.findField(control->objectName());
        // Controls whose name is not a dataset field, or that are disabled, are never pointed at.
        if (!f || !control->isEnabled())
            continue;
        // An empty required field is returned at once, ahead of any control the message names.
        if (f->isRequired() && f->asString().trimmed().isEmpty())
            return control;
        const QString& message = error.message();
        // A field counts as named when the error's column equals its name ignoring case, or when
        // the message quotes its display label or its binder label between guillemets.
        const bool mentioned = (!error.column().isEmpty() && f->name().compare(error.column(), Qt::CaseInsensitive) == 0)
                               || message.contains(QStringLiteral("« %1 »").arg(f->displayLabel()))
                               || message.contains(QStringLiteral("« %1 »").arg(binder.label(control->objectName())));
        // Only the first named control and the first key control are kept; the loop runs on so
        // that a later empty required field still wins.
        if (!named && mentioned)
            named = control;
        if (!key && f->isKey())
            key = control;
    }
    if (named)
        return named;
    // The key is only a fallback for a duplicate key; any other error naming no field gives null.
    return error.kind() == db::ErrorKind::DuplicateKey ? key : nullptr;
}

EditScreen::EditScreen(db::Dataset& dataset, const QString& caption, QWidget* parent, const QString& okText,
                       const QString& cancelText)
    : QDialog(parent), form_(new DocumentForm(dataset, [this] { validate(); }, this))
{
    setWindowTitle(caption);
    addButtons(okText, cancelText);
}

EditScreen::EditScreen(db::Dataset& header, const DocumentDecl& decl, QWidget* parent, const QString& okText,
                       const QString& cancelText)
    : QDialog(parent), form_(new DocumentForm(header, decl, [this] { validate(); }, this))
{
    setObjectName(decl.className);
    setWindowTitle(decl.caption);
    addButtons(okText, cancelText);
    for (const DocButton& b : decl.buttons)
        form_->addButton(b);
}

void EditScreen::addButtons(const QString& okText, const QString& cancelText)
{
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(form_);
    // OK goes through the virtual okClicked, so a subclass can change it; Cancel goes straight to
    // done(Rejected).
    ok_ = form_->addButton(okText, [this] { okClicked(); });
    cancel_ = form_->addButton(cancelText, [this] { done(Rejected); });
    form_->leavePicksFor(cancel_);
}

QWidget* EditScreen::addField(const QString& label, QWidget* control, bool arrows)
{
    return form_->addField(label, control, arrows);
}

void EditScreen::addWidget(QWidget* widget)
{
    form_->addWidget(widget);
}

void EditScreen::addAbove(QWidget* widget)
{
    // The cast holds because both constructors call addButtons, which gives this dialog a
    // QVBoxLayout.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    outer->insertWidget(outer->indexOf(form_), widget);
}

void EditScreen::addLineGrid(LineGrid* grid)
{
    form_->addWidget(grid);
    grids_.push_back(grid);
    connect(grid, &LineGrid::validateRequested, this, &EditScreen::validate);
}

std::vector<LineGrid*> EditScreen::allGrids() const
{
    // Hand-added grids come first, then the form's declared ones; lines are asked about and left
    // in this order.
    std::vector<LineGrid*> grids = grids_;
    grids.insert(grids.end(), form_->lineGrids().begin(), form_->lineGrids().end());
    return grids;
}

void EditScreen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later shows leave new_ as the first show set it, even once the row has been posted.
    if (shown_)
        return;
    shown_ = true;
    new_ = dataset().isOpen() && dataset().state() == db::Dataset::State::Insert;
}

bool EditScreen::settlePendingLines()
{
    for (LineGrid* grid : allGrids()) {
        if (!grid->hasPendingLine())
            continue;
        QMessageBox box(QMessageBox::Question, windowTitle(), QStringLiteral("Enregistrer la ligne en cours ?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        box.setDefaultButton(QMessageBox::Yes);
        // One question per pending grid, Yes by default. Cancel keeps the screen open and No
        // cancels that line. Yes leaves the line; a grid still editing after that means the line
        // was refused.
        const int answer = box.exec();
        if (answer == QMessageBox::Cancel)
            return false;
        if (answer == QMessageBox::No) {
            guarded([&] { grid->dataset().cancel(); });
            continue;
        }
        grid->leaveLine();
        if (grid->dataset().isEditing()) {
            grid->setFocus(Qt::OtherFocusReason); // refused: back to the line
            return false;
        }
    }
    return true;
}

bool EditScreen::discardedEmptyNew()
{
    const std::vector<LineGrid*> grids = allGrids();
    db::Dataset& ds = dataset();
    // Only a row that was inserting when the screen opened, with a current row, on a screen with
    // grids, can be dropped.
    if (!new_ || grids.empty() || !ds.isOpen() || ds.currentRow() < 0)
        return false;
    for (LineGrid* grid : grids) {
        const db::Dataset& lines = grid->dataset();
        // canFetchMore counts as lines, so rows not fetched yet are never taken for none.
        if (lines.isOpen() && (lines.rowCount() > 0 || lines.canFetchMore()))
            return false;
    }
    if (keptWithoutLines())
        return false;
    return guarded([&] {
        // Read before cancel(): a row still in Insert was never stored and cancelling drops it,
        // while a row already stored must also be removed.
        const bool stored = ds.state() != db::Dataset::State::Insert;
        ds.cancel();
        if (stored)
            ds.remove();
    });
}

void EditScreen::done(int result)
{
    db::Dataset& ds = dataset();
    const std::vector<LineGrid*> grids = allGrids();
    if (result == Accepted) {
        // Each grid's line is left before the header is posted; a grid still editing means its
        // line was refused and the dialog stays open.
        for (LineGrid* grid : grids) {
            grid->leaveLine();
            if (grid->dataset().isOpen() && grid->dataset().isEditing())
                return; // the line was refused: it stays to be corrected
        }
        // A dropped empty document closes without posting anything.
        if (discardedEmptyNew()) {
            QDialog::done(result);
            return;
        }
        try {
            // Only an open dataset in an editing state is posted; otherwise OK just closes.
            if (ds.isOpen() && ds.isEditing())
                ds.post();
        } catch (const db::Error& e) {
            reportError(e);
            // Back to the field to correct, so that the user can type at once.
            if (QWidget* fault = faultyControl(form_->binder(), e))
                fault->setFocus(Qt::OtherFocusReason);
            return;
        }
    } else {
        // Answers are taken while the lines are still pending, before any grid is cancelled.
        if (!settlePendingLines())
            return;
        guarded([&] {
            for (LineGrid* grid : grids)
                grid->dataset().cancel();
        });
        // The header is cancelled only when discardedEmptyNew did not already drop it.
        if (!discardedEmptyNew())
            guarded([&] { ds.cancel(); });
    }
    QDialog::done(result);
}
