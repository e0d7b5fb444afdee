#include "edit_screen.h"

#include "db/dataset.h"
#include "guarded.h"
#include "line_grid.h"

#include <QPushButton>
#include <QVBoxLayout>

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
}

void EditScreen::addButtons(const QString& okText, const QString& cancelText)
{
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(form_);
    ok_ = form_->addButton(okText, [this] { done(Accepted); });
    cancel_ = form_->addButton(cancelText, [this] { done(Rejected); });
}

QWidget* EditScreen::addField(const QString& label, QWidget* control, bool arrows)
{
    return form_->addField(label, control, arrows);
}

void EditScreen::addWidget(QWidget* widget)
{
    form_->addWidget(widget);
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
        if (!guarded([&] {
                if (ds.isOpen() && ds.isEditing())
                    ds.post();
            }))
            return;
    } else {
        guarded([&] {
            for (LineGrid* grid : grids)
                grid->dataset().cancel();
            ds.cancel();
        });
    }
    QDialog::done(result);
}
