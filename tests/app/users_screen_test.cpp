// The users screen and the profile dialog, opened from the main window after login.
#include "db/statement.h"
#include "frm_main.h"
#include "frm_mot_passe_user.h"
#include "frm_utilisateur.h"
#include "frm_utilisateur_gest.h"
#include "navigator_bar.h"
#include "screen_driver.h"
#include "user_rules.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Each test gets its own demonstration module, a main window logged in as ADMIN, and the users
// screen opened as its active MDI subwindow. The screen pointer lives inside that window and is
// valid only while the window lives.
struct UsersScreenTest : ::testing::Test {
    DemoModule demo;
    std::unique_ptr<TFRMMAIN> window;
    TFrmUtilisateur* screen = nullptr;

    void SetUp() override
    {
        registerStandIns();
        // The right is stored in lower case before the module starts. The profile test expects it
        // to show checked as "Mouvements Comptes", and expects Valider to rewrite it with the
        // exact caption.
        demo.base.exec("insert into utilisateurautorisation (matricule, menu) values ('SB', 'mouvements comptes')");
        demo.start();
        // The handler is queued before the main window exists, because the login dialog is modal
        // and blocks whoever opens it. It answers the login as ADMIN/ADMIN and validates.
        onModal<TFrmMotPasseUser>([](TFrmMotPasseUser* d) {
            d->cbUtilisateur->setCurrentText("ADMIN");
            d->edMotPasse->setText("ADMIN");
            QTest::mouseClick(d->BtnValider, Qt::LeftButton);
        });
        window = std::make_unique<TFRMMAIN>();
        window->show();
        window->entryClick("Users");
        // The "Users" entry opens the screen as the active subwindow, and the screen is cast back
        // from it. A null result is a fatal failure in SetUp, so gtest skips the test body.
        screen = qobject_cast<TFrmUtilisateur*>(window->mdiArea()->activeSubWindow()->widget());
        ASSERT_NE(screen, nullptr);
    }

    void TearDown() override
    {
        // Handlers for dialogs that never opened are dropped first, so none of them can answer a
        // dialog in a later test. The window is destroyed before the error list is read, so
        // messages raised while closing are counted too.
        cancelPendingModals();
        window.reset();
        // Any message the module reported and the test did not clear fails the test, and all such
        // messages are printed.
        EXPECT_TRUE(demo.errors.messages.isEmpty()) << demo.errors.messages.join('\n').toStdString();
    }

    // The grid's model is the view of the iutilisateur dataset. selectRow relies on the grid's
    // current index moving that dataset's current row.
    QAbstractItemModel* grid() { return screen->GridUtilisateur->model(); }
    db::Dataset& users() { return demo.module->dataset("iutilisateur"); }

    void selectRow(int row)
    {
        // Column 1 puts the selection on a plain text cell. The assertion proves that the grid and
        // the dataset stay on the same row.
        screen->GridUtilisateur->setCurrentIndex(grid()->index(row, 1));
        ASSERT_EQ(users().currentRow(), row);
    }

    // Opens the profile dialog of the current user and lets `act` drive it.
    void profile(std::function<void(TFrmUtilisateurGest*)> act)
    {
        // The handler must be queued before the click, because the click returns only once the
        // modal dialog is closed. act has to close it itself, through Valider or Fermer.
        onModal<TFrmUtilisateurGest>(act);
        QTest::mouseClick(screen->BtnGestionProfil, Qt::LeftButton);
    }

    QString stored(const char* matricule, const char* column)
    {
        // A second connection on the same file sees only what was written. A value still pending
        // in the screen's dataset does not show here.
        db::Connection other; // what another workstation reads
        other.open(demo.base.path());
        db::Statement st(other, QStringLiteral("select %1 from utilisateur where matricule = ?").arg(column));
        st.setParam(0, QString::fromLatin1(matricule));
        st.open();
        // "<absent>" tells a missing row apart from an empty column, for example after a delete.
        return st.next() ? st.value(0).toString() : QStringLiteral("<absent>");
    }
};

// Returns the captions of the checked items in list order. It is read before Valider or Fermer,
// while the dialog is still open.
QStringList checkedRights(TFrmUtilisateurGest* d)
{
    QStringList checked;
    for (int i = 0; i < d->ListeAttributions->count(); ++i)
        if (d->ListeAttributions->item(i)->checkState() == Qt::Checked)
            checked << d->ListeAttributions->item(i)->text();
    return checked;
}

} // namespace

TEST_F(UsersScreenTest, TheGridShowsTheUsersWithTheirPasswordsInClear)
{
    EXPECT_EQ(screen->windowTitle(), "Utilisateur");
    // The demonstration holds two users: AD, an administrator whose password is ADMIN, and SB. The
    // Adm column is a check box read through CheckStateRole.
    ASSERT_EQ(grid()->rowCount(), 2);
    QStringList titles;
    for (int c = 0; c < grid()->columnCount(); ++c)
        titles << grid()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Matricule", "Identite", "Adm", "Mot de passe"}));
    EXPECT_EQ(grid()->index(0, 0).data().toString(), "AD");
    EXPECT_EQ(grid()->index(0, 3).data().toString(), "ADMIN");
    EXPECT_EQ(grid()->index(0, 2).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(grid()->index(1, 2).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(screen->Navigateur->BtnPrecedent->toolTip(), "Précident");
}

TEST_F(UsersScreenTest, ALowerCaseRightShowsCheckedInTheProfile)
{
    // Row 1 is SB, whose rights include the lower-case 'mouvements comptes' inserted in SetUp.
    selectRow(1);
    QStringList checked;
    profile([&](TFrmUtilisateurGest* d) {
        EXPECT_EQ(d->windowTitle(), "Gestion Profil");
        EXPECT_EQ(d->edMatricule->text(), "SB");
        EXPECT_EQ(d->edMotPasse->text(), "SALMA");
        // displayText differs from text while the field echoes as a password. Each click on
        // BtnAfficherMotPasse toggles that, so two clicks end masked again.
        EXPECT_NE(d->edMotPasse->displayText(), "SALMA") << "the password shows masked";
        QTest::mouseClick(d->BtnAfficherMotPasse, Qt::LeftButton);
        EXPECT_EQ(d->edMotPasse->displayText(), "SALMA");
        QTest::mouseClick(d->BtnAfficherMotPasse, Qt::LeftButton);
        EXPECT_NE(d->edMotPasse->displayText(), "SALMA") << "and masked again";
        EXPECT_TRUE(d->ListeAttributions->hasFocus());
        checked = checkedRights(d);
        QTest::mouseClick(d->BtnFermer, Qt::LeftButton);
    });
    EXPECT_EQ(checked, (QStringList{"Clients", "Encours", "Factures Clients", "Règlements Clients",
                                    "Mouvements Comptes", "Impressions", "Agenda"}));
    // userRights reads the stored rights, not the dialog. Seven were shown, and seven remain after
    // Fermer.
    EXPECT_EQ(userRights(*demo.module, "SB").size(), 7) << "Fermer changes nothing";
}

TEST_F(UsersScreenTest, AucunThenValiderRemovesEveryRightAndSelectToutGrantsThemAll)
{
    selectRow(0);
    profile([](TFrmUtilisateurGest* d) {
        QTest::mouseClick(d->BtnAucun, Qt::LeftButton);
        EXPECT_TRUE(checkedRights(d).isEmpty());
        QTest::mouseClick(d->BtnValider, Qt::LeftButton);
    });
    // After Aucun and Valider, AD has no right left.
    EXPECT_TRUE(userRights(*demo.module, "AD").isEmpty());

    selectRow(1);
    profile([](TFrmUtilisateurGest* d) {
        QTest::mouseClick(d->BtnSelectTout, Qt::LeftButton);
        QTest::mouseClick(d->BtnValider, Qt::LeftButton);
    });
    // Both lists are sorted so the comparison ignores storage order. authorisationMenu gives every
    // caption.
    QStringList granted = userRights(*demo.module, "SB");
    granted.sort();
    QStringList all = authorisationMenu();
    all.sort();
    EXPECT_EQ(granted, all) << "the lower-case row is replaced by the exact caption";
}

TEST_F(UsersScreenTest, LeavingARowPostsItAndValiderKeepsAChangeThatFermerWouldCancel)
{
    selectRow(0);
    // Editing a cell only changes the dataset's pending row. The stored value stays the old one
    // until the row is posted.
    grid()->setData(grid()->index(0, 3), "NOUVEAU");
    selectRow(1); // moving on posts the edited row
    EXPECT_EQ(stored("AD", "motpasse"), "NOUVEAU");

    grid()->setData(grid()->index(1, 1), "SALMA B.");
    // Valider stores SB's new identity. The password typed after it stays pending and is discarded
    // when Fermer closes the screen.
    QTest::mouseClick(screen->BtnValider, Qt::LeftButton);
    grid()->setData(grid()->index(1, 3), "OUBLIE");
    QTest::mouseClick(screen->BtnFermer, Qt::LeftButton);
    EXPECT_EQ(stored("SB", "identite"), "SALMA B.");
    EXPECT_EQ(stored("SB", "motpasse"), "SALMA") << "Fermer cancels what was not validated";
    // The screen was the only subwindow, so closing it leaves the area empty.
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
}

TEST_F(UsersScreenTest, ANewUserIsAddedAndATakenMatriculeIsRefusedByTheDatabase)
{
    QTest::mouseClick(screen->Navigateur->BtnDerniere, Qt::LeftButton);
    // Ajouter puts the dataset into editing with the new row as current row. The cells written
    // below are indexed by that row.
    QTest::mouseClick(screen->Navigateur->BtnAjouter, Qt::LeftButton);
    ASSERT_TRUE(users().isEditing());
    const int row = users().currentRow();
    grid()->setData(grid()->index(row, 0), "NV");
    grid()->setData(grid()->index(row, 1), "NOUVELLE");
    grid()->setData(grid()->index(row, 2), Qt::Checked, Qt::CheckStateRole);
    QTest::mouseClick(screen->BtnValider, Qt::LeftButton);
    EXPECT_EQ(stored("NV", "identite"), "NOUVELLE");
    EXPECT_EQ(stored("NV", "administrateur"), "1");

    QTest::mouseClick(screen->Navigateur->BtnAjouter, Qt::LeftButton);
    // A second new row reuses AD's matricule. The database refuses it with the French message, and
    // the row stays in editing so it can be corrected. The message is cleared so TearDown does not
    // fail.
    grid()->setData(grid()->index(users().currentRow(), 0), "AD");
    QTest::mouseClick(screen->BtnValider, Qt::LeftButton);
    ASSERT_EQ(demo.errors.messages.size(), 1);
    EXPECT_EQ(demo.errors.messages[0], "Ce code existe déjà.");
    EXPECT_TRUE(users().isEditing()) << "the refused row stays to be corrected";
    demo.errors.messages.clear();
    // A matricule of blanks is no matricule.
    grid()->setData(grid()->index(users().currentRow(), 0), "  ");
    QTest::mouseClick(screen->BtnValider, Qt::LeftButton);
    ASSERT_EQ(demo.errors.messages.size(), 1);
    EXPECT_EQ(demo.errors.messages[0], "Le champ « Matricule » doit être renseigné.");
    EXPECT_TRUE(users().isEditing());
    demo.errors.messages.clear();

    // Deleting asks first; No keeps the row.
    users().cancel();
    selectRow(0);
    // The confirmation box is answered by the queued handler before the click returns. No leaves
    // AD stored; Yes removes the row.
    onModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    QTest::mouseClick(screen->Navigateur->BtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(stored("AD", "identite"), "ADMIN");
    onModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    QTest::mouseClick(screen->Navigateur->BtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(stored("AD", "identite"), "<absent>");
}

TEST_F(UsersScreenTest, AfterAjouterTheUserTypesTheNewMatriculeAtOnce)
{
    // Key events reach only a widget of the active window, so the test waits for activation before
    // typing.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The label is found by its object name and follows the stored rows, going from 2 to 3.
    auto* count = screen->findChild<QLabel*>("rowCount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "2 utilisateurs");
    // This click moves the focus onto a button, so the later assertion proves that Ajouter itself
    // brings the focus back to the grid.
    QTest::mouseClick(screen->BtnValider, Qt::LeftButton); // the focus somewhere else first
    QTest::mouseClick(screen->Navigateur->BtnAjouter, Qt::LeftButton);
    ASSERT_TRUE(users().isEditing());
    // The focus may be the grid or its cell editor, which is a child of the grid.
    ASSERT_TRUE(screen->GridUtilisateur->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == screen->GridUtilisateur);
    // One key at a time to whatever has the focus: the first key opens the cell's editor.
    auto type = [](const QString& text) {
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    };
    type("NV");
    // Tab leaves the matricule cell for the identity cell. Return closes the editor so that
    // Valider posts both values.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    type("NOUVEL UTILISATEUR");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::mouseClick(screen->BtnValider, Qt::LeftButton);
    EXPECT_EQ(stored("NV", "identite"), "NOUVEL UTILISATEUR");
    EXPECT_EQ(count->text(), "3 utilisateurs");
}
