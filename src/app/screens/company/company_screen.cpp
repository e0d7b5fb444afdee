/*
 * Edits the single company settings row in a maximized form built from companyDecl. The
 * constructor opens the company dataset, appends a row when the table is empty and puts the row in
 * edit before the form is bound. OK and Annuler only set accepted_ and close the window;
 * closeEvent then posts or cancels the row. A failed post keeps the window open with focus on the
 * faulty control. Clicking a picture or its caption opens the image loader on that picture's
 * field.
 */
#include "company_screen.h"

#include "columns.h"
#include "dataservice.h"
#include "db/dataset.h"
#include "db/error.h"
#include "edit_screen.h"
#include "error_report.h"
#include "document_form.h"
#include "guarded.h"
#include "picture_box.h"
#include "picture_loader.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

const QStringList activityTypes = {QStringLiteral("Expert Comptable"), QStringLiteral("Avocat"),
                                   QStringLiteral("Assurance"), QStringLiteral("Transport")};

// The caption above a picture loads it when clicked, as the picture itself does.
class ClickFilter : public QObject {
public:
    // The filter is a child of the label and is deleted with it; it installs itself and shows a
    // pointing cursor so the caption reads as clickable.
    ClickFilter(QLabel* label, std::function<void()> click) : QObject(label), click_(std::move(click))
    {
        label->installEventFilter(this);
        label->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only left-button releases are consumed; presses and every other event pass on to the
        // label.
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

DocumentDecl companyDecl()
{
    using Case = FieldBinder::Case;
    DocField retenue = richTextField(QStringLiteral("Libellé de la \nretenue \nà la source"), col::societe::LIBELLERETENUE, 2);
    retenue.maximumHeight = 110;
    DocField entete = pictureField(QStringLiteral("Clicker Pour Chargerl'entête"), col::societe::ENTETE);
    DocField pieds = pictureField(QStringLiteral("Clicker Pour Charger le Pied de Page"), col::societe::PIEDS);
    entete.minimumHeight = pieds.minimumHeight = 90;

    DocumentDecl d;
    d.className = QStringLiteral("Tfrmsociete");
    d.caption = QStringLiteral("Paramètre de la société");
    d.sections = {
        {QString(), 2,
         {textField(QStringLiteral("Sigle"), col::societe::SIGLE),
          textField(QStringLiteral("Raison Sociale "), col::societe::SOCIETE),
          textField(QStringLiteral("Adresse"), col::societe::ADRESSE),
          textField(QStringLiteral("Ville"), col::societe::VILLE),
          textField(QStringLiteral("Code Postal"), col::societe::CPOSTAL),
          textField(QStringLiteral("Forme Juridique"), col::societe::FORMEJURIDIQUE),
          textField(QStringLiteral("Téléphone"), col::societe::TELEPHONE),
          textField(QStringLiteral("Fax"), col::societe::TELEFAX),
          textField(QStringLiteral("e-mail"), col::societe::EMAIL, Case::AsTyped),
          textField(QStringLiteral("Registre de Commerce"), col::societe::RC),
          textField(QStringLiteral("Matricule Fiscal"), col::societe::MFISCAL),
          textField(QStringLiteral("N°CNSS"), col::societe::NCNSS),
          numberField(QStringLiteral("Timbre Fiscal"), col::societe::TIMBRE),
          checkField(QString(), col::societe::FORFAITAIREOUINON, QStringLiteral("Forfaitaire")),
          choiceField(QStringLiteral("Type Société"), col::societe::TYPEACTIVITE, activityTypes, true),
          retenue}},
        {QStringLiteral("Entête Pied de Page"), 2, {entete, pieds}, true, 1},
    };
    return d;
}

Tfrmsociete::Tfrmsociete(QWidget* parent)
    : QWidget(parent), societe_(TDataservice::instance()->Isociete())
{
    setObjectName(QStringLiteral("Tfrmsociete"));
    setWindowTitle(QStringLiteral("Paramètre de la société"));
    setWindowState(Qt::WindowMaximized);
    setAttribute(Qt::WA_DeleteOnClose);

    // Close then open rereads the company row; an empty table gets one appended row, and edit puts
    // the row in edit state before the form binds to it.
    guarded([this] {
        societe_.close();
        societe_.open();
        if (societe_.isEmpty())
            societe_.append();
        societe_.edit();
    });

    // The form is given BtnOkClick as a callback in addition to the OK button added below.
    form_ = new DocumentForm(societe_, companyDecl(), [this] { BtnOkClick(); }, this);
    form_->addButton(QStringLiteral("OK"), [this] { BtnOkClick(); });
    form_->addButton(QStringLiteral("Annuler"), [this] { BtnAnnulerClick(); });
    form_->addButton(QStringLiteral("fermer"), [this] { BtnAnnulerClick(); }, false); // not reached with Tab
    // The casts rely on the binder's controls for both picture fields being PictureBox instances.
    entete_ = static_cast<PictureBox*>(binder().control(col::societe::ENTETE));
    pieds_ = static_cast<PictureBox*>(binder().control(col::societe::PIEDS));
    // The caption above a picture loads it when clicked, as the picture itself does.
    QLabel* enteteLabel = form_->labelOf(entete_);
    enteteLabel->setObjectName(QStringLiteral("LblEntete"));
    new ClickFilter(enteteLabel, [this] { ImageEnteteClick(); });
    QLabel* piedsLabel = form_->labelOf(pieds_);
    piedsLabel->setObjectName(QStringLiteral("LblPieds"));
    new ClickFilter(piedsLabel, [this] { ImagePiedsClick(); });
    connect(entete_, &PictureBox::clicked, this, &Tfrmsociete::ImageEnteteClick);
    connect(pieds_, &PictureBox::clicked, this, &Tfrmsociete::ImagePiedsClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(form_);
}

FieldBinder& Tfrmsociete::binder() const
{
    return form_->binder();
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
    // The flag is read before the reset, so after a failed post that keeps the window open a later
    // close cancels, unless OK is pressed again.
    const bool post = accepted_;
    accepted_ = false; // a later close by the close box discards
    try {
        if (societe_.isOpen()) {
            // edit is called again so that post and cancel both act on a row in edit state.
            societe_.edit();
            if (post)
                societe_.post();
            else
                societe_.cancel();
        }
    } catch (const db::Error& e) {
        reportError(e);
        // The focus moves only when faultyControl finds a control for the error.
        if (QWidget* fault = faultyControl(binder(), e))
            fault->setFocus(Qt::OtherFocusReason);
        // Ignoring the event keeps the window open after the error has been reported.
        event->ignore();
        return;
    }
    // The base handler accepts the close, and with WA_DeleteOnClose set the widget is then
    // deleted.
    QWidget::closeEvent(event);
}

void Tfrmsociete::loadPicture(const QString& field)
{
    // The loader is a modal dialog on the stack, aimed at the company row and the given field, and
    // it is destroyed when exec returns.
    TFrmimportimage loader(this);
    loader.setTarget(societe_, field);
    loader.exec();
}

void Tfrmsociete::ImageEnteteClick()
{
    loadPicture(col::societe::ENTETE);
}

void Tfrmsociete::ImagePiedsClick()
{
    loadPicture(col::societe::PIEDS);
}
