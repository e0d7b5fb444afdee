#include "encours_select.h"

#include "data_grid.h"
#include "dataservice.h"
#include "guarded.h"
#include "search_sql.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString encoursSelectSql(const QString& dossierPrefix)
{
    QString sql = QStringLiteral("select * from encoursdetail where nfacture is null and client = :client");
    if (!dossierPrefix.isEmpty())
        sql += QStringLiteral(" and ") + prefixCondition(QStringLiteral("numerodossier"), dossierPrefix);
    return sql + QStringLiteral(" order by numero desc");
}

TfrmencoursSelect::TfrmencoursSelect(const QVariant& client, QWidget* parent)
    : QDialog(parent), items_(TDataservice::instance()->ownDataset(QStringLiteral("iencours"))), client_(client)
{
    setObjectName(QStringLiteral("TfrmencoursSelect"));
    setWindowTitle(QStringLiteral("Encours Client"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* band = new QHBoxLayout;
    band->addWidget(new QLabel(QStringLiteral("N°Dossier")));
    filter_ = new QLineEdit;
    filter_->setObjectName(QStringLiteral("filter"));
    filter_->installEventFilter(this);
    band->addWidget(filter_, 1);
    layout->addLayout(band);
    grid_ = new DataGrid(*items_, {{QStringLiteral("NUMERO"), QStringLiteral("N°Encours")},
                                   {QStringLiteral("DATELE"), QStringLiteral("Date")},
                                   {QStringLiteral("NUMERODOSSIER"), QStringLiteral("N°Dossier")},
                                   {QStringLiteral("ARTICLE"), QStringLiteral("Article")},
                                   {QStringLiteral("DESIGNATION"), QStringLiteral("Désignation")},
                                   {QStringLiteral("HTAXE"), QStringLiteral("H.TAXE")},
                                   {QStringLiteral("TVA"), QStringLiteral("TVA")},
                                   {QStringLiteral("TOTAL"), QStringLiteral("TOTAL")},
                                   {QStringLiteral("MTRETENUE"), QStringLiteral("Retenue S.")},
                                   {QStringLiteral("NETAPAYER"), QStringLiteral("Net à Payer")},
                                   {QStringLiteral("SELECTON"), QStringLiteral("O/N")}});
    layout->addWidget(grid_, 1);
    connect(grid_, &DataGrid::rowChosen, this, &TfrmencoursSelect::toggleCurrent);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok_ = new QPushButton(QStringLiteral("Valider"));
    ok_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok_);
    layout->addLayout(buttons);
    connect(filter_, &QLineEdit::textChanged, this, &TfrmencoursSelect::FiltrerAffichage);
    resize(900, 420);
    FiltrerAffichage();
}

TfrmencoursSelect::~TfrmencoursSelect()
{
    guarded([this] { items_->close(); });
}

void TfrmencoursSelect::FiltrerAffichage()
{
    guarded([this] {
        items_->setSql(encoursSelectSql(filter_->text().trimmed()));
        items_->setParam(QStringLiteral("client"), client_);
        items_->open();
    });
    grid_->showCurrentRow();
}

void TfrmencoursSelect::toggleCurrent()
{
    db::Dataset& d = *items_;
    if (!d.isOpen() || d.isEmpty())
        return;
    guarded([&] {
        const bool ticked = d.field(QStringLiteral("SELECTON")).asString().trimmed() == QLatin1String("O");
        d.edit();
        d.setValue(QStringLiteral("SELECTON"), ticked ? QStringLiteral("N") : QStringLiteral("O"));
        d.post();
    });
}

bool TfrmencoursSelect::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == filter_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (key == Qt::Key_Down || key == Qt::Key_Left) {
            grid_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
