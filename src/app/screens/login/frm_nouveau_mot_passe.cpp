/*
 * A modal dialog that replaces a user's password. The new password is typed twice, checked by
 * newPasswordProblem against the current one, and stored with changePassword. accept is overridden
 * so that both "Valider" and Enter in the second box go through the check. "Plus tard" and Escape
 * reject the dialog and change nothing.
 */
#include "frm_nouveau_mot_passe.h"

#include "dataservice.h"
#include "db/error.h"
#include "error_report.h"
#include "user_rules.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

TFrmNouveauMotPasse::TFrmNouveauMotPasse(const QString& matricule, const QString& current, QWidget* parent)
    : QDialog(parent), matricule_(matricule), current_(current)
{
    setObjectName(QStringLiteral("TFrmNouveauMotPasse"));
    setWindowTitle(QStringLiteral("Changer le mot de passe"));
    setModal(true);

    auto* why = new QLabel(QStringLiteral("Votre mot de passe est celui donné à la création de la base.\n"
                                          "Choisissez-en un autre, que vous serez seul à connaître."),
                           this);
    edNouveau = new QLineEdit(this);
    edNouveau->setObjectName(QStringLiteral("edNouveau"));
    edConfirmation = new QLineEdit(this);
    edConfirmation->setObjectName(QStringLiteral("edConfirmation"));
    for (QLineEdit* e : {edNouveau, edConfirmation}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(15); // UTILISATEUR.MOTPASSE
    }
    BtnValider = new QPushButton(QStringLiteral("Valider"), this);
    BtnPlusTard = new QPushButton(QStringLiteral("Plus tard"), this);
    for (QPushButton* b : {BtnValider, BtnPlusTard})
        b->setAutoDefault(false);
    connect(BtnValider, &QPushButton::clicked, this, &TFrmNouveauMotPasse::accept);
    connect(BtnPlusTard, &QPushButton::clicked, this, &QDialog::reject);
    // Enter moves to the second box, then validates.
    connect(edNouveau, &QLineEdit::returnPressed, edConfirmation, [this] { edConfirmation->setFocus(); });
    connect(edConfirmation, &QLineEdit::returnPressed, this, &TFrmNouveauMotPasse::accept);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Nouveau mot de passe"), edNouveau);
    fields->addRow(QStringLiteral("Confirmation"), edConfirmation);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnValider);
    buttons->addWidget(BtnPlusTard);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(why);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    edNouveau->setFocus();
}

void TFrmNouveauMotPasse::accept()
{
    // Any non-empty message is shown, and the dialog stays open with the first box selected for
    // retyping.
    const QString problem = newPasswordProblem(current_, edNouveau->text(), edConfirmation->text());
    if (!problem.isEmpty()) {
        QMessageBox::information(this, QApplication::applicationDisplayName(), problem);
        edNouveau->setFocus();
        edNouveau->selectAll();
        return;
    }
    try {
        // The new password is stored with surrounding spaces trimmed.
        changePassword(*TDataservice::instance(), matricule_, edNouveau->text().trimmed());
    } catch (const db::Error& e) {
        // A database failure is reported and the dialog stays open.
        reportError(e.message());
        return;
    }
    // The dialog closes as accepted only once the password is stored.
    QDialog::accept();
}
