#include "edit_screen.h"

#include "db/dataset.h"
#include "db/error.h"
#include "error_report.h"
#include "focus_chain.h"
#include "guarded.h"
#include "line_grid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

// The control of the field a refused post points at: a required field left empty, a field the
// message names, or the key when the code already exists. Null when none can be told.
QWidget* faultyControl(const FieldBinder& binder, const QString& message)
{
    const db::Dataset& ds = binder.dataset();
    // The server names a column as "TABLE"."COLUMN"; our own messages as « Label ».
    static const QRegularExpression serverColumn(QStringLiteral("\"\\w+\"\\.\"(\\w+)\""));
    const QString column = serverColumn.match(message).captured(1);
    QWidget* named = nullptr;
    QWidget* key = nullptr;
    for (QWidget* control : binder.controls()) {
        const db::Field* f = ds.findField(control->objectName());
        if (!f || !control->isEnabled())
            continue;
        if (f->isRequired() && f->asString().trimmed().isEmpty())
            return control;
        const bool mentioned = f->name().compare(column, Qt::CaseInsensitive) == 0
                               || message.contains(QStringLiteral("« %1 »").arg(f->displayLabel()));
        if (!named && mentioned)
            named = control;
        if (!key && f->isKey())
            key = control;
    }
    if (named)
        return named;
    const bool duplicate = message.contains(QLatin1String("existe déjà")) || message.contains(QLatin1String("UNIQUE KEY"));
    return duplicate ? key : nullptr;
}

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
        try {
            if (ds.isOpen() && ds.isEditing())
                ds.post();
        } catch (const db::Error& e) {
            reportError(e.message());
            // Back to the field to correct, so that the user can type at once.
            if (QWidget* fault = faultyControl(binder_, e.message()))
                fault->setFocus(Qt::OtherFocusReason);
            return;
        }
    } else {
        guarded([&] {
            for (LineGrid* grid : grids_)
                grid->dataset().cancel();
            ds.cancel();
        });
    }
    QDialog::done(result);
}
