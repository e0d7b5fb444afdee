/*
 * Builds the modal Initialisation dialog and, on OK, puts the wipe behind three checks in order.
 * The typed password must match wipePassword, the current user must hold wipeRight, and the user
 * must confirm a backup prompt that names the database. Only then does it call wipeDatabase with
 * the kind chosen by the radio buttons and confirm the success. A db::Error thrown by the wipe
 * goes to reportError. The right is looked up through the data service module and the handed-over
 * current user.
 */
#include "wipe_screen.h"

#include "dataservice.h"
#include "db/error.h"
#include "error_report.h"
#include "handover.h"
#include "user_rules.h"
#include "wipe.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// True when the rights listed for the handed-over current user contain wipeRight, as a plain
// string match.
bool holdsWipeRight(TDataservice& module)
{
    return userRights(module, handOver().currentUser).contains(wipeRight);
}

// Nothing erased can come back: the user is told how to keep a copy first.
bool backupOffered(QWidget* parent, const QString& database)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Sauvegarde"),
                    QStringLiteral("Faites d'abord une sauvegarde de la base, les données effacées ne seront plus "
                                   "récupérables :\n\n    talvo-admin backup \"%1\" FICHIER\n\n"
                                   "La sauvegarde est-elle faite ? Continuer l'initialisation ?")
                        .arg(database),
                    QMessageBox::Yes | QMessageBox::No, parent);
    // No is the default, so pressing Enter does not go on to the wipe.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

TFrminitialisation::TFrminitialisation(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrminitialisation"));
    setWindowTitle(QStringLiteral("Initialisation"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Cette Procedure efface toutes les données saisie, \n"
                                                "les données ne seront plus récupérables."),
                                 this));
    layout->addWidget(new QLabel(QStringLiteral("Mot de Passe"), this));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("MotDePasse"));
    password_->setEchoMode(QLineEdit::Password);
    layout->addWidget(password_);
    auto* kind = new QGroupBox(QStringLiteral(" Type d'Initialisation "), this);
    auto* kinds = new QVBoxLayout(kind);
    movements_ = new QRadioButton(QStringLiteral("Initialisation Des Mouvements"), kind);
    all_ = new QRadioButton(QStringLiteral("Initialisation Complète"), kind);
    // Movements starts checked, so wiping everything needs a deliberate choice.
    movements_->setChecked(true);
    kinds->addWidget(movements_);
    kinds->addWidget(all_);
    layout->addWidget(kind);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFrminitialisation::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFrminitialisation::reject);
    layout->addWidget(buttons);
}

// The dialog closes whatever happens, as it always did; only a done wipe says so.
void TFrminitialisation::accept()
{
    TDataservice* module = TDataservice::instance();
    // A wrong password stops here, before any rights are read or the database is touched.
    if (password_->text() != wipePassword) {
        QMessageBox::warning(this, QStringLiteral("Initialisation"), QStringLiteral("Mot de Passe Incorrect"));
    } else if (!module || !holdsWipeRight(*module)) {
        reportError(db::Error(db::ErrorKind::RuleRefused,
                              QStringLiteral("L'initialisation demande le droit « %1 », que vous n'avez pas.")
                                  .arg(wipeRight)));
    } else if (backupOffered(this, module->connection().databaseName())) {
        try {
            // all_ checked selects WipeKind::All; otherwise the movements wipe runs.
            wipeDatabase(module->connection(), all_->isChecked() ? WipeKind::All : WipeKind::Movements);
            QMessageBox::information(this, QStringLiteral("Initialisation"),
                                     QStringLiteral("Initialisation efféctuée"));
        } catch (const db::Error& e) {
            reportError(e);
        }
    }
    // The base accept is called rather than reject, so the dialog's result is Accepted even when
    // nothing was wiped.
    QDialog::accept();
}
