#include "service_screens.h"

#include "data_grid.h"
#include "row_count_label.h"
#include "dataservice.h"
#include "edit_screen.h"
#include "guarded.h"
#include "handover.h"
#include "list_actions.h"
#include "service_rules.h"
#include "title_search.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int managementMode = 5;

const QList<SearchEntry> serviceSearches = {
    {QStringLiteral("Code Service"), QStringLiteral("ARTICLE"), QStringLiteral("ARTICLE DESC")},
    {QStringLiteral("Désignation Service"), QStringLiteral("libelle"), QStringLiteral("libelle DESC")},
    {QStringLiteral("Prix Un"), QStringLiteral("Prix"), QStringLiteral("Prix DESC")},
};

} // namespace

EditScreen* createServiceEdit(db::Dataset& article, QWidget* parent)
{
    auto* s = new EditScreen(article, QStringLiteral("Service"), parent);
    s->setObjectName(QStringLiteral("TFrmserviceMAJ"));
    FieldBinder& b = s->binder();
    s->addField(QStringLiteral("Code Service"), b.text(QStringLiteral("ARTICLE")));
    s->addField(QStringLiteral("Désignation Service"), b.text(QStringLiteral("LIBELLE")));
    s->addField(QString(), b.richText(QStringLiteral("DESIGNATION")), false);
    s->addField(QStringLiteral("Prix Unitaire"), b.number(QStringLiteral("PRIX")));
    s->addField(QStringLiteral("Taux de TVA"), b.number(QStringLiteral("TVA")));
    s->addField(QStringLiteral("Taux de La Retenue"), b.number(QStringLiteral("RETENUE")));
    s->resize(560, 420);
    return s;
}

TFrmserviceSelect::TFrmserviceSelect(QWidget* parent)
    : QDialog(parent), article_(TDataservice::instance()->dataset(QStringLiteral("iarticle")))
{
    setObjectName(QStringLiteral("TFrmserviceSelect"));
    setWindowTitle(QStringLiteral("Services à Rendre aux Clients"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* band = new QHBoxLayout;
    searchLabel_ = new QLabel;
    searchLabel_->setMinimumWidth(140);
    searchBox_ = new QLineEdit;
    searchBox_->installEventFilter(this);
    band->addWidget(searchLabel_);
    band->addWidget(searchBox_, 1);
    layout->addLayout(band);

    grid_ = new DataGrid(article_, {{QStringLiteral("ARTICLE"), QStringLiteral("Code Service")},
                                    {QStringLiteral("LIBELLE"), QStringLiteral("Désignation Service")},
                                    {QStringLiteral("PRIX"), QStringLiteral("Prix Un")},
                                    {QStringLiteral("TVA"), QStringLiteral("%TVA")}});
    grid_->rememberWidths(objectName());
    layout->addWidget(grid_, 1);
    layout->addWidget(new RowCountLabel(article_, QStringLiteral("service")));
    search_ = new TitleSearch(grid_, searchLabel_, searchBox_, {QStringLiteral("ARTICLE"), serviceSearches, true, {}, true}, this);
    connect(grid_, &DataGrid::rowChosen, this, &TFrmserviceSelect::choose);
    connect(grid_, &DataGrid::leftAtTop, this, [this] { searchBox_->setFocus(); });

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& caption, void (TFrmserviceSelect::*slot)()) {
        auto* b = new QPushButton(caption);
        b->setObjectName(caption);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button(QStringLiteral("Ajouter"), &TFrmserviceSelect::BtnAjouterClick);
    button(QStringLiteral("Modifier"), &TFrmserviceSelect::BtnModifierClick);
    button(QStringLiteral("Suprimer"), &TFrmserviceSelect::BtnSupprimerClick);
    buttons->addStretch();
    button(QStringLiteral("Quitter"), &QDialog::reject);
    layout->addLayout(buttons);

    auto action = [this](const QString& text, void (TFrmserviceSelect::*slot)()) {
        auto* a = new QAction(text, grid_);
        connect(a, &QAction::triggered, this, slot);
        grid_->addAction(a);
    };
    action(QStringLiteral("Ajouter"), &TFrmserviceSelect::BtnAjouterClick);
    action(QStringLiteral("Modifier"), &TFrmserviceSelect::BtnModifierClick);
    action(QStringLiteral("Supprimer"), &TFrmserviceSelect::BtnSupprimerClick);
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    resize(760, 480);
}

void TFrmserviceSelect::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (opened_)
        return;
    opened_ = true;
    guarded([this] {
        article_.close();
        article_.open();
    });
    grid_->showCurrentRow();
    searchBox_->setFocus();
}

void TFrmserviceSelect::BtnAjouterClick()
{
    addWithEditScreen(article_, [this](QWidget* p) { return createServiceEdit(article_, p); }, this, true);
}

void TFrmserviceSelect::BtnModifierClick()
{
    modifyWithEditScreen(article_, [this](QWidget* p) { return createServiceEdit(article_, p); }, this);
}

void TFrmserviceSelect::BtnSupprimerClick()
{
    deleteCurrentRow(article_, this);
}

void TFrmserviceSelect::choose()
{
    if (handOver().callingMode == managementMode)
        BtnModifierClick();
    else if (article_.isOpen() && !article_.isEmpty())
        accept();
}

void TFrmserviceSelect::done(int result)
{
    // A cancelled choice hands over no code, whatever row happens to be current.
    const bool picked = result == Accepted && article_.isOpen() && article_.currentRow() >= 0;
    handOver().pickedCode = picked ? article_.field(QStringLiteral("ARTICLE")).asString() : QString();
    QDialog::done(result);
}

bool TFrmserviceSelect::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == searchBox_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down) {
            grid_->setFocus();
            grid_->showCurrentRow();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
