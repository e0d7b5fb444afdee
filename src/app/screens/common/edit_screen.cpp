#include "edit_screen.h"

#include "db/dataset.h"
#include "focus_chain.h"
#include "guarded.h"
#include "line_grid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

EditScreen::EditScreen(db::Dataset& dataset, const QString& caption, QWidget* parent, const QString& okText,
                       const QString& cancelText)
    : QDialog(parent), binder_(dataset, this), keys_(new FieldKeys(this, [this] { validate(); }))
{
    setWindowTitle(caption);
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    form_ = new QFormLayout;
    form_->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    body_->addLayout(form_);
    outer->addLayout(body_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = new QPushButton(okText);
    cancel_ = new QPushButton(cancelText);
    ok_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    outer->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, [this] { done(Accepted); });
    connect(cancel_, &QPushButton::clicked, this, [this] { done(Rejected); });
}

QWidget* EditScreen::addField(const QString& label, QWidget* control, bool arrows)
{
    form_->addRow(label, control);
    if (binder_.control(control->objectName()) == control)
        binder_.setLabel(control->objectName(), label);
    keys_->watch(control, arrows);
    order_.push_back(control);
    return control;
}

void EditScreen::addWidget(QWidget* widget)
{
    body_->addWidget(widget);
    order_.push_back(widget);
}

void EditScreen::addLineGrid(LineGrid* grid)
{
    addWidget(grid);
    grids_.push_back(grid);
    connect(grid, &LineGrid::validateRequested, this, &EditScreen::validate);
}

void EditScreen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    // Fields first, in the order declared, then the buttons.
    std::vector<QWidget*> chain = order_;
    chain.push_back(ok_);
    chain.push_back(cancel_);
    for (size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    if (!order_.empty())
        order_.front()->setFocus(Qt::OtherFocusReason);
}

void EditScreen::done(int result)
{
    db::Dataset& ds = dataset();
    if (result == Accepted) {
        for (LineGrid* grid : grids_)
            grid->leaveLine();
        if (!guarded([&] {
                if (ds.isOpen() && ds.isEditing())
                    ds.post();
            }))
            return;
    } else {
        guarded([&] {
            for (LineGrid* grid : grids_)
                grid->dataset().cancel();
            ds.cancel();
        });
    }
    QDialog::done(result);
}
