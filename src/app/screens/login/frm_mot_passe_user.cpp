/*
 * A modal login dialog with an editable list of user names read from the user dataset, a password
 * box and two buttons. The constructor builds the widgets and loads the names, and eventFilter
 * routes Enter and Up arrow. Every close, whether by a button or by Escape, goes through done.
 * done checks the name and password, may open the change-password dialog, and writes the outcome
 * into the hand-over state before the dialog closes.
 */
#include "frm_mot_passe_user.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "db/error.h"
#include "error_report.h"
#include "frm_nouveau_mot_passe.h"
#include "handover.h"
#include "user_rules.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>

namespace {

// Every typed character shows as "*".
class StarStyle : public QProxyStyle {
public:
    // Answers only the password-character hint; every other hint goes to the wrapped style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QPixmap keyPicture()
{
    // The picture is 64 by 64 with a transparent background, so only the rounded square shows.
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x5f, 0x99));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    // A key: a ring and a bit.
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The ring's right edge is at x 22 + 9 = 31, where the shaft starts. The shaft runs to 52, and
    // the short lines at 46 and 52 are the teeth.
    p.drawEllipse(QPointF(22, 32), 9, 9);
    p.drawLine(QPointF(31, 32), QPointF(52, 32));
    p.drawLine(QPointF(46, 32), QPointF(46, 41));
    p.drawLine(QPointF(52, 32), QPointF(52, 39));
    return picture;
}

} // namespace

TFrmMotPasseUser::TFrmMotPasseUser(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmMotPasseUser"));
    setWindowTitle(QStringLiteral("Connexion à TALVO SERVICE"));
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setPixmap(keyPicture());
    picture->setAlignment(Qt::AlignTop);

    cbUtilisateur = new QComboBox(this);
    cbUtilisateur->setObjectName(QStringLiteral("cbUtilisateur"));
    cbUtilisateur->setEditable(true);
    // Typed text is not added to the list as a new name.
    cbUtilisateur->setInsertPolicy(QComboBox::NoInsert);
    cbUtilisateur->setMinimumWidth(220);
    edMotPasse = new QLineEdit(this);
    edMotPasse->setObjectName(QStringLiteral("edMotPasse"));
    edMotPasse->setEchoMode(QLineEdit::Password);
    auto* stars = new StarStyle;
    // The dialog owns the style, since setStyle does not take ownership of it.
    stars->setParent(this);
    edMotPasse->setStyle(stars);

    BtnValider = new QPushButton(QStringLiteral("Valider"), this);
    BtnValider->setObjectName(QStringLiteral("BtnValider"));
    BtnFermer = new QPushButton(QStringLiteral("Fermer"), this);
    BtnFermer->setObjectName(QStringLiteral("BtnFermer"));
    for (QPushButton* b : {BtnValider, BtnFermer})
        b->setAutoDefault(true); // Enter presses the focused button
    BtnValider->setDefault(true);
    // Both buttons end in done, where the actual check happens.
    connect(BtnValider, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Utilisateur"), this), 0, 0);
    fields->addWidget(cbUtilisateur, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Mot de Passe"), this), 1, 0);
    fields->addWidget(edMotPasse, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnValider);
    buttons->addWidget(BtnFermer);
    fields->addLayout(buttons, 2, 0, 1, 2);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(fields);

    setTabOrder(cbUtilisateur, edMotPasse);
    setTabOrder(edMotPasse, BtnValider);
    setTabOrder(BtnValider, BtnFermer);
    // The filter also goes on the combo's line edit, because an editable combo receives typed keys
    // there.
    cbUtilisateur->installEventFilter(this);
    if (cbUtilisateur->lineEdit())
        cbUtilisateur->lineEdit()->installEventFilter(this);
    edMotPasse->installEventFilter(this);

    FormCreate();
    // Adding the first item selects it; this clears the selection so that no name is offered.
    cbUtilisateur->setCurrentIndex(-1);
    cbUtilisateur->setFocus();
}

void TFrmMotPasseUser::FormCreate()
{
    TDataservice* module = TDataservice::instance();
    if (!module)
        return;
    try {
        db::Dataset& users = module->dataset(ds::iutilisateur);
        // Both datasets are closed and reopened so that they are read afresh.
        users.close();
        users.open();
        db::Dataset& rights = module->dataset(ds::iutilisateurautorisation);
        rights.close();
        rights.open();
        // All rows are fetched before rowCount is read, so the loop covers the whole table.
        users.fetchAll();
        const int identite = users.field(col::utilisateur::IDENTITE).index();
        for (int row = 0; row < users.rowCount(); ++row)
            cbUtilisateur->addItem(users.value(row, identite).toString());
    } catch (const db::Error& e) {
        // A database failure is reported, and the list keeps any names added before it.
        reportError(e.message());
    }
}

// The password given when the database was made is changed now, or later if the user says so.
void TFrmMotPasseUser::askNewPassword(const QString& matricule)
{
    TDataservice* module = TDataservice::instance();
    bool ask = false;
    try {
        // A missing data service means no question is asked; an error while checking is reported
        // and also skips the question.
        ask = module && passwordToChange(*module, matricule);
    } catch (const db::Error& e) {
        reportError(e.message());
    }
    if (ask) {
        // The password typed at login is passed as the current one.
        TFrmNouveauMotPasse change(matricule, edMotPasse->text(), this);
        change.exec();
    }
}

// Enter in the name goes on to the password, Enter in the password logs in ("Valider" is the
// default button); Up arrow goes back to the previous box.
bool TFrmMotPasseUser::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == edMotPasse)
                BtnValider->click();
            else
                focusNextChild();
            // Returning true stops the key here, so it neither reaches the box nor triggers the
            // default button as well.
            return true;
        }
        if (key == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmMotPasseUser::done(int result)
{
    HandOver& state = handOver();
    // The flag starts true and is cleared on each failing path: a refused password, or any close
    // other than Accepted.
    state.loginAccepted = true;
    if (result == QDialog::Accepted) {
        QString matricule;
        try {
            if (TDataservice* module = TDataservice::instance())
                matricule = checkLogin(module->dataset(ds::iutilisateur), cbUtilisateur->currentText(),
                                       edMotPasse->text());
        } catch (const db::Error& e) {
            reportError(e.message());
        }
        // An empty matricule, whether from checkLogin or left empty by a database error, counts as
        // a refused login.
        if (matricule.isEmpty()) {
            state.loginAccepted = false;
            QMessageBox::information(this, QApplication::applicationDisplayName(), QStringLiteral("Mot de Passe Invalide"));
        } else {
            askNewPassword(matricule);
        }
        // Written in both outcomes, so a refused login leaves an empty current user.
        state.currentUser = matricule;
    } else {
        state.loginAccepted = false;
    }
    // The dialog closes with its own result code even after a refused password; the refusal shows
    // only in loginAccepted.
    QDialog::done(result);
}
