/*
 * A modal dialog that owns a dataset of rows and lets the user toggle a one-letter mark on each.
 * Choosing a row in the grid flips the mark field between O and N and posts the change at once.
 * Subclasses can add bands above the list, extra buttons and a filter box, whose keys eventFilter
 * intercepts. The owned dataset is closed when the dialog is destroyed.
 */
#include "mark_select.h"

#include "data_grid.h"
#include "guarded.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

MarkSelect::MarkSelect(std::unique_ptr<db::Dataset> rows, const QList<db::DatasetModel::Column>& columns,
                       const QString& markField, QWidget* parent)
    : QDialog(parent), items_(std::move(rows)), markField_(markField)
{
    setModal(true);
    body_ = new QVBoxLayout(this);
    // The grid works on the dataset held by `items_`, which lives as long as the dialog.
    grid_ = new DataGrid(*items_, columns);
    body_->addWidget(grid_, 1);
    connect(grid_, &DataGrid::rowChosen, this, &MarkSelect::toggleCurrent);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    ok_ = addButton(QStringLiteral("Valider"));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    body_->addLayout(buttons_);
}

MarkSelect::~MarkSelect()
{
    guarded([this] { items_->close(); });
}

QPushButton* MarkSelect::addButton(const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(caption);
    // Not auto-default, so Enter does not click it as the dialog's default button.
    b->setAutoDefault(false);
    buttons_->addWidget(b);
    return b;
}

void MarkSelect::toggleCurrent()
{
    db::Dataset& d = *items_;
    if (!d.isOpen() || d.isEmpty())
        return;
    guarded([&] {
        // Anything other than O after trimming, empty included, counts as unmarked and becomes O.
        const bool marked = d.field(markField_).asString().trimmed() == QLatin1String("O");
        d.edit();
        d.setValue(markField_, marked ? QStringLiteral("N") : QStringLiteral("O"));
        // Posted at once, so each toggle is stored before the next one.
        d.post();
    });
}

void MarkSelect::addAbove(QLayout* band)
{
    // Index 0, so each new band goes above the ones added before.
    body_->insertLayout(0, band);
}

QLineEdit* MarkSelect::addFilter(const QString& label, std::function<void()> changed)
{
    auto* band = new QHBoxLayout;
    band->addWidget(new QLabel(label));
    filter_ = new QLineEdit;
    filter_->setObjectName(QStringLiteral("filter"));
    // The box's keys are handled in eventFilter below.
    filter_->installEventFilter(this);
    band->addWidget(filter_, 1);
    addAbove(band);
    // `changed` runs on every text change, whether typed or set from code.
    connect(filter_, &QLineEdit::textChanged, this, std::move(changed));
    return filter_;
}

bool MarkSelect::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the filter box are handled; everything else goes to QDialog.
    if (watched == filter_ && filter_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        // Down or Left moves the focus to the grid and consumes the key.
        if (key == Qt::Key_Down || key == Qt::Key_Left) {
            grid_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
