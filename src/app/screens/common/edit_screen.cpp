#include "edit_screen.h"

#include "db/dataset.h"
#include "db/error.h"
#include "error_report.h"
#include "focus_chain.h"
#include "guarded.h"
#include "line_grid.h"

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
        if (!f || !control->isEnabled())
            continue;
        if (f->isRequired() && f->asString().trimmed().isEmpty())
            return control;
        const QString& message = error.message();
        const bool mentioned = (!error.column().isEmpty() && f->name().compare(error.column(), Qt::CaseInsensitive) == 0)
                               || message.contains(QStringLiteral("« %1 »").arg(f->displayLabel()))
                               || message.contains(QStringLiteral("« %1 »").arg(binder.label(control->objectName())));
        if (!named && mentioned)
            named = control;
        if (!key && f->isKey())
            key = control;
    }
    if (named)
        return named;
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
    auto* outer = static_cast<QVBoxLayout*>(layout());
    outer->insertWidget(outer->indexOf(form_), widget);
}

void EditScreen::addLineGrid(LineGrid* grid)
{
    form_->addWidget(grid);
    grids_.push_back(grid);
    connect(grid, &LineGrid::validateRequested, this, &EditScreen::validate);
}

void EditScreen::done(int result)
{
    db::Dataset& ds = dataset();
    std::vector<LineGrid*> grids = grids_;
    grids.insert(grids.end(), form_->lineGrids().begin(), form_->lineGrids().end());
    if (result == Accepted) {
        for (LineGrid* grid : grids)
            grid->leaveLine();
        try {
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
        guarded([&] {
            for (LineGrid* grid : grids)
                grid->dataset().cancel();
            ds.cancel();
        });
    }
    QDialog::done(result);
}
