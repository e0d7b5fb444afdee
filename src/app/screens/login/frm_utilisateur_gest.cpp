/*
 * A modal dialog that shows one user's matricule, identity and password above a check list of the
 * rights from authorisationMenu, all built in the constructor. In Manage mode FormCreate fills it
 * from the current row of the shared iutilisateur dataset and userRights. In OwnPassword mode
 * showOwnProfile reads the logged-in user through ownProfile and unlocks only the password field.
 * Both paths store the user's matricule in matricule_, and done uses it on acceptance to store
 * either the password or the checked rights. Rejecting, or an empty matricule, writes nothing.
 */
#include "frm_utilisateur_gest.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "db/error.h"
#include "error_report.h"
#include "handover.h"
#include "user_rules.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace u = col::utilisateur;

TFrmUtilisateurGest::TFrmUtilisateurGest(QWidget* parent, Mode mode) : QDialog(parent), mode_(mode)
{
    setObjectName(QStringLiteral("TFrmUtilisateurGest"));
    setWindowTitle(QStringLiteral("Gestion Profil"));
    setModal(true);

    auto* user = new QGroupBox(QStringLiteral(" Utilisateur "), this);
    auto* userLayout = new QFormLayout(user);
    edMatricule = new QLineEdit(user);
    edIdentite = new QLineEdit(user);
    edMotPasse = new QLineEdit(user);
    // All three fields start read-only and unfocusable; only showOwnProfile makes the password
    // editable again.
    for (QLineEdit* e : {edMatricule, edIdentite, edMotPasse}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    userLayout->addRow(QStringLiteral("Matricule"), edMatricule);
    userLayout->addRow(QStringLiteral("Identité"), edIdentite);
    BtnAfficherMotPasse = new QToolButton(user);
    BtnAfficherMotPasse->setCheckable(true);
    BtnAfficherMotPasse->setFocusPolicy(Qt::NoFocus);
    connect(BtnAfficherMotPasse, &QToolButton::toggled, this, &TFrmUtilisateurGest::revealPassword);
    // Called once by hand so the field starts masked and the button reads "Afficher", since
    // toggled does not fire for the initial unchecked state.
    revealPassword(false);
    auto* password = new QHBoxLayout;
    password->addWidget(edMotPasse, 1);
    password->addWidget(BtnAfficherMotPasse);
    userLayout->addRow(QStringLiteral("Mot de Passe"), password);

    auto* rights = new QGroupBox(QStringLiteral(" Attributions "), this);
    auto* rightsLayout = new QVBoxLayout(rights);
    ListeAttributions = new QListWidget(rights);
    ListeAttributions->setObjectName(QStringLiteral("ListeAttributions"));
    // One checkable item per right, in menu order, so item i matches entry i of the list
    // profileChecks returns.
    for (const QString& right : authorisationMenu()) {
        auto* item = new QListWidgetItem(right, ListeAttributions);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    rightsLayout->addWidget(ListeAttributions);

    BtnSelectTout = new QPushButton(QStringLiteral("Select. Tout"), this);
    BtnAucun = new QPushButton(QStringLiteral("Aucun"), this);
    BtnValider = new QPushButton(QStringLiteral("Valider"), this);
    BtnFermer = new QPushButton(QStringLiteral("Fermer"), this);
    // With autoDefault off, none of these buttons becomes the default that Enter would press in
    // the dialog.
    for (QPushButton* b : {BtnSelectTout, BtnAucun, BtnValider, BtnFermer})
        b->setAutoDefault(false);
    connect(BtnSelectTout, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(BtnAucun, &QPushButton::clicked, this, [this] { checkAll(false); });
    // Both buttons end in the overridden done, which is where any writing happens.
    connect(BtnValider, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnSelectTout);
    buttons->addWidget(BtnAucun);
    buttons->addStretch();
    buttons->addWidget(BtnValider);
    buttons->addWidget(BtnFermer);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(user);
    layout->addWidget(rights, 1);
    layout->addLayout(buttons);
    resize(420, 620);

    // Returning here keeps FormCreate from reading the shared iutilisateur dataset in this mode;
    // showOwnProfile sets the focus itself.
    if (mode_ == Mode::OwnPassword) {
        showOwnProfile();
        return;
    }
    FormCreate();
    ListeAttributions->setCurrentRow(0);
    ListeAttributions->setFocus();
}

void TFrmUtilisateurGest::showOwnProfile()
{
    BtnSelectTout->hide();
    BtnAucun->hide();
    ListeAttributions->setEnabled(false);
    // Only this mode lets the password be typed, capped at 15 characters.
    edMotPasse->setReadOnly(false);
    edMotPasse->setFocusPolicy(Qt::StrongFocus);
    edMotPasse->setMaxLength(15);
    TDataservice* module = TDataservice::instance();
    // Without the data module every field and matricule_ stay empty, so done writes nothing.
    if (!module)
        return;
    try {
        // ownProfile leaves every field empty when no row matches, and then matricule_ is empty
        // too.
        const OwnProfile me = ownProfile(*module, handOver().currentUser);
        matricule_ = me.matricule;
        edMatricule->setText(me.matricule);
        edIdentite->setText(me.identite);
        edMotPasse->setText(me.password);
        // checks has one entry per menu right, the same count as the list items, so item(i) always
        // exists.
        const QList<bool> checks = profileChecks(userRights(*module, matricule_));
        for (int i = 0; i < checks.size(); ++i)
            ListeAttributions->item(i)->setCheckState(checks[i] ? Qt::Checked : Qt::Unchecked);
    } catch (const db::Error& e) {
        // On a database error the dialog still opens with whatever was filled before the throw.
        reportError(e.message());
    }
    edMotPasse->setFocus();
}

void TFrmUtilisateurGest::FormCreate()
{
    TDataservice* module = TDataservice::instance();
    if (!module)
        return;
    try {
        db::Dataset& users = module->dataset(ds::iutilisateur);
        // A closed or empty dataset leaves matricule_ empty, so Valider then changes nothing.
        if (!users.isOpen() || users.isEmpty())
            return;
        // The dataset's current row decides whose profile is managed, so the users grid selects it
        // before opening this dialog.
        matricule_ = users.field(u::MATRICULE).asString();
        edMatricule->setText(matricule_);
        edIdentite->setText(users.field(u::IDENTITE).asString());
        edMotPasse->setText(users.field(u::MOTPASSE).asString());
        const QList<bool> checks = profileChecks(userRights(*module, matricule_));
        for (int i = 0; i < checks.size(); ++i)
            ListeAttributions->item(i)->setCheckState(checks[i] ? Qt::Checked : Qt::Unchecked);
    } catch (const db::Error& e) {
        reportError(e.message());
    }
}

void TFrmUtilisateurGest::checkAll(bool checked)
{
    for (int i = 0; i < ListeAttributions->count(); ++i)
        ListeAttributions->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TFrmUtilisateurGest::revealPassword(bool shown)
{
    edMotPasse->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    BtnAfficherMotPasse->setText(shown ? QStringLiteral("Masquer") : QStringLiteral("Afficher"));
}

void TFrmUtilisateurGest::done(int result)
{
    TDataservice* module = TDataservice::instance();
    // Writes only on acceptance, with a data module and a known matricule.
    if (result == QDialog::Accepted && module && !matricule_.isEmpty()) {
        QStringList checked;
        for (int i = 0; i < ListeAttributions->count(); ++i)
            if (ListeAttributions->item(i)->checkState() == Qt::Checked)
                checked << ListeAttributions->item(i)->text();
        try {
            // The modes are exclusive: OwnPassword stores only the password, and Manage only the
            // checked rights.
            if (mode_ == Mode::OwnPassword)
                changePassword(*module, matricule_, edMotPasse->text());
            else
                replaceRights(*module, matricule_, checked);
        } catch (const db::Error& e) {
            // A failed write is reported, but the dialog still closes with the requested result.
            reportError(e.message());
        }
    }
    // The base done closes the dialog, so it runs after any write, whether or not that write
    // succeeded.
    QDialog::done(result);
}
