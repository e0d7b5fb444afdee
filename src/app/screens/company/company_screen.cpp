#include "company_screen.h"

#include "dataservice.h"
#include "db/dataset.h"
#include "db/error.h"
#include "edit_screen.h"
#include "error_report.h"
#include "field_binder.h"
#include "focus_chain.h"
#include "guarded.h"
#include "picture_box.h"
#include "picture_loader.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QStringList activityTypes = {QStringLiteral("Expert Comptable"), QStringLiteral("Avocat"),
                                   QStringLiteral("Assurance"), QStringLiteral("Transport")};

// The caption above a picture loads it when clicked, as the picture itself does.
class ClickFilter : public QObject {
public:
    ClickFilter(QLabel* label, std::function<void()> click) : QObject(label), click_(std::move(click))
    {
        label->installEventFilter(this);
        label->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            click_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> click_;
};

} // namespace

Tfrmsociete::Tfrmsociete(QWidget* parent)
    : QWidget(parent), societe_(TDataservice::instance()->Isociete())
{
    setObjectName(QStringLiteral("Tfrmsociete"));
    setWindowTitle(QStringLiteral("Paramètre de la société"));
    setWindowState(Qt::WindowMaximized);
    setAttribute(Qt::WA_DeleteOnClose);

    guarded([this] {
        societe_.close();
        societe_.open();
        if (societe_.isEmpty())
            societe_.append();
        societe_.edit();
    });

    binder_ = new FieldBinder(societe_, this);
    keys_ = new FieldKeys(this, [this] { BtnOkClick(); });
    auto* grid = new QGridLayout;
    int row = 0;
    auto field = [&](const QString& label, QWidget* control, int column = 0, bool arrows = true) {
        grid->addWidget(new QLabel(label), row, column * 2);
        grid->addWidget(control, row, column * 2 + 1);
        keys_->watch(control, arrows);
        if (column == 1)
            ++row;
        return control;
    };
    using Case = FieldBinder::Case;
    field(QStringLiteral("Sigle"), binder_->text(QStringLiteral("SIGLE")));
    field(QStringLiteral("Raison Sociale "), binder_->text(QStringLiteral("SOCIETE")), 1);
    field(QStringLiteral("Adresse"), binder_->text(QStringLiteral("ADRESSE")));
    field(QStringLiteral("Ville"), binder_->text(QStringLiteral("VILLE")), 1);
    field(QStringLiteral("Code Postal"), binder_->text(QStringLiteral("CPOSTAL")));
    field(QStringLiteral("Forme Juridique"), binder_->text(QStringLiteral("FORMEJURIDIQUE")), 1);
    field(QStringLiteral("Téléphone"), binder_->text(QStringLiteral("TELEPHONE")));
    field(QStringLiteral("Fax"), binder_->text(QStringLiteral("TELEFAX")), 1);
    field(QStringLiteral("e-mail"), binder_->text(QStringLiteral("EMAIL"), Case::AsTyped));
    field(QStringLiteral("Registre de Commerce"), binder_->text(QStringLiteral("RC")), 1);
    field(QStringLiteral("Matricule Fiscal"), binder_->text(QStringLiteral("MFISCAL")));
    field(QStringLiteral("N°CNSS"), binder_->text(QStringLiteral("NCNSS")), 1);
    field(QStringLiteral("Timbre Fiscal"), binder_->number(QStringLiteral("TIMBRE")));
    field(QString(), binder_->check(QStringLiteral("FORFAITAIREOUINON"), QStringLiteral("Forfaitaire")), 1);
    field(QStringLiteral("Type Société"), binder_->choice(QStringLiteral("TYPEACTIVITE"), activityTypes, true));
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("Libellé de la \nretenue \nà la source")), row, 0);
    QTextEdit* retenue = binder_->richText(QStringLiteral("LIBELLERETENUE"));
    retenue->setMaximumHeight(110);
    keys_->watch(retenue, false);
    grid->addWidget(retenue, row, 1, 1, 3);
    ++row;

    auto* pictures = new QGroupBox(QStringLiteral("Entête Pied de Page"));
    auto* pl = new QGridLayout(pictures);
    entete_ = binder_->picture(QStringLiteral("ENTETE"));
    pieds_ = binder_->picture(QStringLiteral("PIEDS"));
    entete_->setMinimumHeight(90);
    pieds_->setMinimumHeight(90);
    auto* enteteCaption = new QLabel(QStringLiteral("Clicker Pour Chargerl'entête"));
    enteteCaption->setObjectName(QStringLiteral("LblEntete"));
    new ClickFilter(enteteCaption, [this] { ImageEnteteClick(); });
    auto* piedsCaption = new QLabel(QStringLiteral("Clicker Pour Charger le Pied de Page"));
    piedsCaption->setObjectName(QStringLiteral("LblPieds"));
    new ClickFilter(piedsCaption, [this] { ImagePiedsClick(); });
    pl->addWidget(enteteCaption, 0, 0);
    pl->addWidget(entete_, 1, 0);
    pl->addWidget(piedsCaption, 0, 1);
    pl->addWidget(pieds_, 1, 1);
    connect(entete_, &PictureBox::clicked, this, &Tfrmsociete::ImageEnteteClick);
    connect(pieds_, &PictureBox::clicked, this, &Tfrmsociete::ImagePiedsClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* cancel = new QPushButton(QStringLiteral("Annuler"));
    auto* close = new QPushButton(QStringLiteral("fermer"));
    close->setFocusPolicy(Qt::ClickFocus); // not reached with Tab
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(close);
    connect(ok, &QPushButton::clicked, this, &Tfrmsociete::BtnOkClick);
    connect(cancel, &QPushButton::clicked, this, &Tfrmsociete::BtnAnnulerClick);
    connect(close, &QPushButton::clicked, this, &Tfrmsociete::BtnAnnulerClick);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(pictures, 1);
    layout->addLayout(buttons);
}

void Tfrmsociete::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!focused_) {
        focused_ = true;
        if (QWidget* sigle = binder_->control(QStringLiteral("SIGLE")))
            sigle->setFocus(Qt::OtherFocusReason);
    }
}

void Tfrmsociete::BtnOkClick()
{
    accepted_ = true;
    close();
}

void Tfrmsociete::BtnAnnulerClick()
{
    accepted_ = false;
    close();
}

void Tfrmsociete::closeEvent(QCloseEvent* event)
{
    const bool post = accepted_;
    accepted_ = false; // a later close by the close box discards
    try {
        if (societe_.isOpen()) {
            societe_.edit();
            if (post)
                societe_.post();
            else
                societe_.cancel();
        }
    } catch (const db::Error& e) {
        reportError(e.message());
        if (QWidget* fault = faultyControl(*binder_, e.message()))
            fault->setFocus(Qt::OtherFocusReason);
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Tfrmsociete::loadPicture(const QString& field)
{
    TFrmimportimage loader(this);
    loader.setTarget(societe_, field);
    loader.exec();
}

void Tfrmsociete::ImageEnteteClick()
{
    loadPicture(QStringLiteral("ENTETE"));
}

void Tfrmsociete::ImagePiedsClick()
{
    loadPicture(QStringLiteral("PIEDS"));
}
