// The main window over the demonstration company: login, captions, rights, activity types and
// the ways screens open, driven by simulated keys and clicks.
#include "application.h"
#include "db/statement.h"
#include "frm_main.h"
#include "frm_utilisateur_gest.h"
#include "frm_mot_passe_user.h"
#include "handover.h"
#include "company_module.h"
#include "sales_module.h"
#include "ribbon.h"
#include "rights.h"
#include "screen_driver.h"
#include "service_screens.h"
#include "user_rules.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The caption the window keeps until a login is accepted. The tests compare the title against it
// to show that a refused or cancelled login leaves the title unchanged.
const QString before = QStringLiteral("Facturation & Suivi Clients");

// Types a name and a password as a user would: Enter moves on to the password, Enter there logs
// in ("Valider" is the default button).
void typeLogin(TFrmMotPasseUser* dialog, const QString& name, const QString& password)
{
    // Return in the password field only logs in because Valider is the default button. If it were
    // not, the last key press would do nothing and the dialog would stay open.
    EXPECT_TRUE(dialog->BtnValider->isDefault());
    QTest::keyClicks(dialog->cbUtilisateur, name);
    QTest::keyClick(dialog->cbUtilisateur, Qt::Key_Return);
    // The first Return must move the focus to the password field. Otherwise the password would be
    // typed into the user combo.
    EXPECT_TRUE(dialog->edMotPasse->hasFocus());
    QTest::keyClicks(dialog->edMotPasse, password);
    QTest::keyClick(dialog->edMotPasse, Qt::Key_Return);
}

// The next login dialog gets this name and password; a refusal's message is kept.
void loginWith(const QString& name, const QString& password, QString* message = nullptr)
{
    // The handler runs later, when the dialog opens modally during show() or a click on Ouvrir, so
    // it must be registered before that call. Capturing by value keeps copies of the name and
    // password after loginWith returns. Only the message pointer is shared, so the caller's string
    // must outlive the dialog.
    onModal<TFrmMotPasseUser>([=](TFrmMotPasseUser* dialog) {
        // The answer is set up before typing because a refusal's message box appears during the
        // final Return, while the dialog is still modal.
        if (message)
            answerNextMessage(message);
        typeLogin(dialog, name, password);
    });
}

// Each test gets a fresh demo module and its own window. The window is held by unique_ptr so
// TearDown can destroy it before checking the error log.
struct MainWindowTest : ::testing::Test {
    DemoModule demo;
    std::unique_ptr<TFRMMAIN> window;

    void SetUp() override { registerStandIns(); }
    void TearDown() override
    {
        // Handlers still waiting for a modal are dropped before the window goes, so none stays
        // registered beyond this test.
        cancelPendingModals();
        window.reset();
        // Each test must end with no recorded error message. Tests that expect messages check them
        // and then clear them, which is why clear() calls follow those checks.
        EXPECT_TRUE(demo.errors.messages.isEmpty()) << demo.errors.messages.join('\n').toStdString();
    }

    // Starts the program's window: its first show runs the login.
    void show()
    {
        // The demo module is started only if it is not already running.
        if (!demo.module)
            demo.start();
        // The login runs on the first show, so any loginWith() must be called before show().
        window = std::make_unique<TFRMMAIN>();
        window->resize(1200, 800);
        window->show();
    }

    // Returns the first column of the first row, or a null QVariant when the query yields no row.
    // For example, a count(*) query gives 1 when one row matches. The cursor is closed before
    // returning.
    QVariant scalar(const QString& sql)
    {
        db::Statement st(demo.module->connection(), sql);
        st.open();
        const QVariant v = st.next() ? st.value(0) : QVariant();
        st.closeCursor();
        return v;
    }

    // Buttons are looked up by their caption as UTF-8, accents and a leading blank included. For
    // example, " Factures Clients" and "Factures Clients" are different keys.
    QToolButton* button(const char* entry) { return window->button(QString::fromUtf8(entry)); }
    QString caption(const char* entry) { return Ribbon::caption(button(entry)); }
    // The page's position in ribbonPages() is used as its tab index, so the tabs must follow that
    // order. An unknown page gives index -1, and tabText(-1) returns an empty string.
    QString pageTitle(const char* page) { return window->ribbon()->tabText(int(ribbonPages().indexOf(page))); }

    void click(const char* entry)
    {
        QToolButton* b = button(entry);
        // The button's page is made current first so that the button can be visible. The ASSERT
        // then catches an entry hidden by rights or by the activity, and it ends click() without
        // clicking.
        window->ribbon()->setCurrentWidget(b->parentWidget());
        ASSERT_TRUE(b->isVisible()) << entry;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    QStringList openScreens()
    {
        QStringList names;
        // Creation order keeps the list in the order the screens were opened. For example, opening
        // Clients then Devises gives {"TFrmClient", "TFrmMonnaie"} even after Clients is brought
        // forward again.
        for (QMdiSubWindow* w : window->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            names << w->widget()->property("screenClass").toString();
        return names;
    }
};

} // namespace

// A refused login still shows the window. Ouvrir stays enabled to run the login again, and it is
// disabled once a login is accepted.
TEST_F(MainWindowTest, ARefusedLoginKeepsTheCaptionAndOuvrirTriesAgain)
{
    QString message;
    loginWith("ADMIN", "FAUX", &message);
    show();
    EXPECT_EQ(message, "Mot de Passe Invalide");
    EXPECT_EQ(window->windowTitle(), before);
    EXPECT_FALSE(handOver().loginAccepted);
    EXPECT_TRUE(window->BtnOuvrir->isEnabled());
    EXPECT_EQ(window->BtnOuvrir->toolTip(), "Ouvrir");

    // The padded, lower-case name and password are accepted, so both are matched after trimming
    // and without regard to case.
    loginWith("  admin ", " admin ");
    QTest::mouseClick(window->BtnOuvrir, Qt::LeftButton);
    // The title shows the user's identity, while currentUser holds the matricule "AD".
    EXPECT_EQ(window->windowTitle(), "TALVOService: NOUR CONSEIL : ADMIN");
    EXPECT_TRUE(handOver().loginAccepted);
    EXPECT_EQ(handOver().currentUser, "AD");
    EXPECT_FALSE(window->BtnOuvrir->isEnabled()) << "no second login in the same run";
}

// Fermer closes the login dialog without any message.
TEST_F(MainWindowTest, ACancelledLoginShowsNothingAndNoEntryOpensUntilALoginIsAccepted)
{
    QString message;
    onModal<TFrmMotPasseUser>([&](TFrmMotPasseUser* dialog) {
        answerNextMessage(&message);
        QTest::keyClicks(dialog->cbUtilisateur, "ADMIN");
        QTest::mouseClick(dialog->BtnFermer, Qt::LeftButton);
    });
    show();
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(window->windowTitle(), before);

    // entryClick reaches the entry's handler without going through the button, so the handler
    // itself must refuse.
    window->entryClick("Exécuter Script"); // hidden, but not even a direct call opens it
    EXPECT_FALSE(button("Clients")->isEnabled()) << "nobody holds a right yet";
    window->entryClick("Clients");
    click("Users");
    window->menuClick(documentsMenu().front());
    EXPECT_TRUE(openScreens().isEmpty());
    EXPECT_FALSE(window->scriptPanel()->isVisible());
    // Four attempts each give the same message: Exécuter Script and Clients through entryClick,
    // the Users button, and the first documents menu line.
    EXPECT_EQ(demo.errors.messages, QStringList(4, "Veuillez vous connecter (Ouvrir)."));
    // The messages are cleared so that TearDown's empty-log check passes.
    demo.errors.messages.clear();

    QTest::mouseClick(window->BtnFermer, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

// Both rows trim to the same identity and share the same password. MM wins although ZZ was
// inserted first, so the match is resolved by the lower matricule and not by insertion order.
TEST_F(MainWindowTest, TwoUsersWithTheSameNameAndPasswordLogInAsTheLowerMatricule)
{
    demo.base.exec("insert into utilisateur (matricule, identite, motpasse) values ('ZZ', ' MEME NOM ', 'CLE')");
    demo.base.exec("insert into utilisateur (matricule, identite, motpasse) values ('MM', ' MEME NOM ', 'CLE')");
    loginWith("meme nom", "cle");
    show();
    EXPECT_EQ(handOver().currentUser, "MM");
    EXPECT_EQ(window->windowTitle(), "TALVOService: NOUR CONSEIL : MEME NOM");
}

TEST_F(MainWindowTest, ARightDecidesWhatAUserReachesFromTheRibbonAndTheMenus)
{
    demo.base.exec("insert into utilisateur (matricule, identite, motpasse) values ('FR', 'ACHATS', 'X')");
    demo.base.exec("insert into utilisateurautorisation (matricule, menu) values ('FR', 'Fournisseurs')");
    demo.base.exec("insert into utilisateurautorisation (matricule, menu) values ('FR', 'Factures d''Achats')");
    loginWith("ACHATS", "X");
    show();
    ASSERT_TRUE(handOver().loginAccepted);

    const QStringList held = {"Fournisseurs", "Factures d'Achats"};
    // For each scope, an entry is enabled exactly when its right is held. Entries not flagged as
    // shown are also hidden when the right is missing, while shown entries stay visible but
    // disabled.
    for (const RightScope& scope : rightScopes()) {
        const bool holds = held.contains(QString::fromUtf8(scope.right));
        for (const char* entry : scope.entries) {
            EXPECT_EQ(button(entry)->isEnabled(), holds) << entry;
            if (!findRibbonEntry(QString::fromUtf8(entry))->shown) {
                EXPECT_EQ(button(entry)->isHidden(), !holds) << entry;
            }
        }
        for (const char* line : scope.menuLines)
            EXPECT_EQ(window->menuLine(QString::fromUtf8(line))->isEnabled(), holds) << line;
    }
    // Users stays enabled without its right because it leads to the user's own profile.
    EXPECT_TRUE(button("Users")->isEnabled()) << "it leads to the user's own profile";

    // Neither a button nor a menu line of another right opens anything.
    click("Clients");
    click(" Factures Clients");
    click("Paramètres Société");
    // Every line of the three menus is triggered, whatever its state. None may open a screen, and
    // none may log a message.
    for (QMenu* menu : {window->menuFor(RightMenu::Documents), window->menuFor(RightMenu::Fleet), window->fleetReports()})
        for (QAction* line : menu->actions())
            line->trigger();
    EXPECT_TRUE(openScreens().isEmpty());
    EXPECT_TRUE(demo.errors.messages.isEmpty()) << "a disabled entry says nothing";

    // Nor does a way round the buttons.
    window->entryClick("Clients");
    window->menuClick(documentsMenu().front());
    EXPECT_TRUE(openScreens().isEmpty());
    // Exactly one message per attempt, in the order the attempts were made.
    ASSERT_EQ(demo.errors.messages.size(), 2);
    EXPECT_TRUE(demo.errors.messages[0].contains("« Clients »")) << demo.errors.messages[0].toStdString();
    EXPECT_TRUE(demo.errors.messages[1].contains("« Factures Clients »")) << demo.errors.messages[1].toStdString();
    demo.errors.messages.clear();

    // Entries whose rights are held do open their screens, listed here in creation order.
    click("Fournisseurs");
    click("Factures Achats");
    EXPECT_EQ(openScreens(), (QStringList{"TFrmFournis", "TFrmfacturefournisseur"}));
}

TEST_F(MainWindowTest, WithoutTheUsersRightOnlyTheOwnPasswordCanBeChanged)
{
    demo.base.exec("insert into utilisateur (matricule, identite, motpasse) values ('NR', 'SANS DROITS', 'X')");
    demo.base.exec("insert into utilisateurautorisation (matricule, menu) values ('NR', 'Clients')");
    loginWith("SANS DROITS", "X");
    show();
    ASSERT_TRUE(handOver().loginAccepted);
    EXPECT_EQ(window->heldRights(), QStringList{"Clients"});

    bool profileSeen = false;
    // Registered before click("Users"), since the profile opens modally from that click.
    onModal<TFrmUtilisateurGest>([&](TFrmUtilisateurGest* profile) {
        profileSeen = true;
        EXPECT_EQ(profile->edMatricule->text(), "NR");
        EXPECT_EQ(profile->edMotPasse->text(), "X");
        // While the field is masked, displayText() differs from text(), until the reveal button is
        // clicked.
        EXPECT_NE(profile->edMotPasse->displayText(), "X") << "masked until revealed";
        QTest::mouseClick(profile->BtnAfficherMotPasse, Qt::LeftButton);
        EXPECT_EQ(profile->edMotPasse->displayText(), "X");
        EXPECT_TRUE(profile->edMotPasse->hasFocus());
        // The list of rights cannot be edited here, yet it still shows a checked line.
        EXPECT_FALSE(profile->ListeAttributions->isEnabled()) << "no rights granted to oneself";
        EXPECT_EQ(profile->ListeAttributions->item(0)->checkState(), Qt::Checked);
        // Selecting everything first makes typing replace "X", so the stored value is "NOUVEAU"
        // and not "XNOUVEAU".
        profile->edMotPasse->selectAll();
        QTest::keyClicks(profile->edMotPasse, "NOUVEAU");
        QTest::mouseClick(profile->BtnValider, Qt::LeftButton);
    });
    click("Users");
    EXPECT_TRUE(profileSeen);
    // After the profile closes, the users screen itself is refused and logs one message naming «
    // Users ».
    EXPECT_TRUE(openScreens().isEmpty()) << "the passwords of the others stay hidden";
    ASSERT_EQ(demo.errors.messages.size(), 1);
    EXPECT_TRUE(demo.errors.messages[0].contains("« Users »")) << demo.errors.messages[0].toStdString();
    demo.errors.messages.clear();
    EXPECT_EQ(scalar("select motpasse from utilisateur where matricule = 'NR'").toString(), "NOUVEAU");
    // Validating the profile saves the password but leaves the user's single right row as it was.
    EXPECT_EQ(scalar("select count(*) from utilisateurautorisation where matricule = 'NR'").toInt(), 1);

    // Closing the profile any other way changes nothing.
    onModal<TFrmUtilisateurGest>([&](TFrmUtilisateurGest* profile) {
        // Saved, this would give "NOUVEAUZZZ". Fermer must discard it.
        QTest::keyClicks(profile->edMotPasse, "ZZZ");
        QTest::mouseClick(profile->BtnFermer, Qt::LeftButton);
    });
    click("Users");
    // The second click logs the same refusal as before; it is cleared without being checked again.
    demo.errors.messages.clear();
    EXPECT_EQ(scalar("select motpasse from utilisateur where matricule = 'NR'").toString(), "NOUVEAU");
}

TEST_F(MainWindowTest, QuickAccessButtonsHaveHintsAndCaptionsHaveNoSuffix)
{
    loginWith("ADMIN", "ADMIN");
    show();
    const std::pair<QToolButton*, const char*> hints[] = {
        {window->BtnOuvrir, "Ouvrir"},
        {window->BtnPrecedent, "Aller vers Ecran Précédant"},
        {window->BtnSuivant, "Aller vers Ecran Suivant"},
    };
    for (const auto& [b, hint] : hints)
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(hint));

    // Qt adds a set display name to every caption; the captions stay as given.
    nameApplication(*QCoreApplication::instance());
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("autre"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "autre") << "no display name of its own";
    QCoreApplication::setApplicationName(name);
}

// The administrator holds one right per line of the authorisation menu.
TEST_F(MainWindowTest, TheAdministratorHoldsEveryRightAndReachesEveryGovernedEntry)
{
    loginWith("ADMIN", "ADMIN");
    show();
    EXPECT_EQ(window->heldRights().size(), authorisationMenu().size());
    for (const RightScope& scope : rightScopes()) {
        for (const char* entry : scope.entries) {
            QToolButton* b = button(entry);
            ASSERT_NE(b, nullptr) << entry;
            EXPECT_TRUE(b->isEnabled()) << entry;
            // Tarifs is left out because the demo company is not a carrier here. It is checked as
            // hidden after the loop.
            if (QString::fromUtf8(entry) != "Tarifs") { // only a carrier has tariffs
                EXPECT_FALSE(b->isHidden()) << entry;
            }
        }
        for (const char* line : scope.menuLines)
            EXPECT_TRUE(window->menuLine(QString::fromUtf8(line))->isEnabled()) << line;
    }
    EXPECT_TRUE(button("Tarifs")->isHidden());
}

// Rights are compared exactly: a lower-case 'clients' or a trailing blank grants nothing.
TEST_F(MainWindowTest, ARightThatDiffersByCaseOrBlankGrantsNothing)
{
    demo.base.exec("insert into utilisateur (matricule, identite, motpasse) values ('LC', 'MINUSCULES', 'X')");
    demo.base.exec("insert into utilisateurautorisation (matricule, menu) values ('LC', 'clients')");
    demo.base.exec("insert into utilisateurautorisation (matricule, menu) values ('LC', 'mouvements comptes')");
    demo.base.exec("insert into utilisateurautorisation (matricule, menu) values ('LC', 'Factures d''Achats ')");
    loginWith("MINUSCULES", "X");
    show();
    // Entries not flagged as shown are hidden without their right. Clients stays visible but is
    // disabled.
    EXPECT_TRUE(button("Mouvements Comptes")->isHidden());
    EXPECT_TRUE(button("Factures Achats")->isHidden());
    EXPECT_FALSE(button("Clients")->isEnabled());
    // The wipe and the script panel only show with "Paramètres".
    EXPECT_TRUE(button("Initialisation")->isHidden());
    EXPECT_TRUE(button("Exécuter Script")->isHidden());
}

TEST_F(MainWindowTest, EachEntryTwiceGivesOneWindowBroughtForward)
{
    loginWith("ADMIN", "ADMIN");
    show();
    click("Clients");
    click("Devises");
    click("Clients");
    click("Devises");
    EXPECT_EQ(openScreens(), (QStringList{"TFrmClient", "TFrmMonnaie"})) << "windows over one dataset open once";
    // The window opened or raised last is the active one.
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget()->property("screenClass"), "TFrmMonnaie");

    // The one clients window comes forward again rather than a second copy.
    click("Clients");
    EXPECT_EQ(openScreens().count("TFrmClient"), 1);
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget()->property("screenClass"), "TFrmClient");

    // Previous and next screen walk the open windows.
    QTest::mouseClick(window->BtnSuivant, Qt::LeftButton);
    const QString next = window->mdiArea()->activeSubWindow()->widget()->property("screenClass").toString();
    QTest::mouseClick(window->BtnPrecedent, Qt::LeftButton);
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget()->property("screenClass"), "TFrmClient");
    EXPECT_EQ(next, "TFrmMonnaie");
}

TEST_F(MainWindowTest, ACarrierGetsTransportNotesTariffsAndTheFleetReports)
{
    // The activity comes from societe.typeactivite and is set before the login.
    demo.base.exec("update societe set typeactivite = 'Transport'");
    loginWith("ADMIN", "ADMIN");
    show();
    EXPECT_EQ(pageTitle("Engins"), "Engins");
    EXPECT_EQ(pageTitle("Assurance"), "Assurance");
    EXPECT_EQ(caption("Encours"), "Bons de Transport");
    EXPECT_EQ(caption("Sinistres"), "Rapports et Etats de Suivi");
    EXPECT_FALSE(button("Tarifs")->isHidden());
    EXPECT_FALSE(button("Remorques")->isHidden());

    click("Encours");
    EXPECT_EQ(openScreens(), QStringList{"TFrmbontransport"});
    click("Sinistres");
    // For a carrier, Sinistres pops up the fleet reports menu instead of opening a screen, so the
    // list of open screens is unchanged.
    EXPECT_TRUE(window->fleetReports()->isVisible()) << "no claims for a carrier";
    window->fleetReports()->hide();
    EXPECT_EQ(openScreens(), QStringList{"TFrmbontransport"});

    // The right-click menu of the re-captioned button is the fleet reports too.
    QToolButton* sinistres = button("Sinistres");
    // Emits the signal a right-click request would send, at a point inside the button.
    emit sinistres->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(window->fleetReports()->isVisible());
    window->fleetReports()->hide();
}

// The page titles are in place from the first show. The insurance captions only appear once Ouvrir
// leads to an accepted login.
TEST_F(MainWindowTest, AnInsuranceAgencyGetsItsPageAndItsCaptionsAfterOuvrir)
{
    demo.base.exec("update societe set typeactivite = 'Assurance'");
    QString refusal;
    loginWith("ADMIN", "FAUX", &refusal);
    show();
    EXPECT_EQ(pageTitle("Assurance"), "Assurance");
    EXPECT_EQ(pageTitle("Engins"), "Engins");
    // The first show leaves the buttons' captions alone.
    EXPECT_EQ(caption("Encours"), "Encours");
    EXPECT_EQ(caption(" Factures Clients"), " Factures Clients");

    loginWith("ADMIN", "ADMIN");
    // The second login, this time accepted, renames the buttons for the insurance activity.
    QTest::mouseClick(window->BtnOuvrir, Qt::LeftButton);
    EXPECT_EQ(caption("Encours"), "Contrats d'Abonnements");
    EXPECT_EQ(caption(" Factures Clients"), "Contrats/Quittances");
    EXPECT_EQ(caption("Règlements Fournisseurs"), "feuilles de Caisse");
    EXPECT_TRUE(button("Tarifs")->isHidden());

    click(" Factures Clients");
    EXPECT_EQ(openScreens(), QStringList{"TFrmquittance"});
}

TEST_F(MainWindowTest, AnyOtherActivityOpensTheInvoicesAndWorkInProgress)
{
    loginWith("ADMIN", "ADMIN");
    show();
    EXPECT_EQ(pageTitle("Engins"), "Engins");
    EXPECT_EQ(pageTitle("Assurance"), "Assurance");
    EXPECT_EQ(pageTitle("Clients"), "Clients");
    // The ribbon opens on its first page.
    EXPECT_EQ(window->ribbon()->currentIndex(), 0);
    click("Encours");
    click(" Factures Clients");
    EXPECT_EQ(openScreens(), (QStringList{"TFrmencours", "Tfrmfacture"}));
    EXPECT_EQ(button(" Factures Clients")->toolTip(), "Cliquer Avec le Bouton Droit pour Accéder aux avoirs");
    // The authorisations menu is built with all its lines but is not shown.
    EXPECT_EQ(window->authorisations()->actions().size(), 21);
    EXPECT_FALSE(window->authorisations()->isVisible());
}

TEST_F(MainWindowTest, CompanyAndServicesOpenFromTheRibbonAndClose)
{
    // The company and service screens are registered before the window starts, so their entries
    // can open them.
    registerCompanyScreens();
    registerServiceScreens();
    loginWith("ADMIN", "ADMIN");
    show();
    click("Paramètres Société");
    ASSERT_EQ(openScreens(), QStringList{"Tfrmsociete"});
    QPointer<QWidget> company = window->mdiArea()->activeSubWindow()->widget();
    EXPECT_EQ(company->windowTitle(), QStringLiteral("Paramètre de la société"));
    QTest::mouseClick(company->findChild<QPushButton*>("Annuler"), Qt::LeftButton);
    // Processes pending events so that a deferred deletion can run. The QPointer becomes null once
    // the widget is destroyed.
    QTest::qWait(0);
    EXPECT_TRUE(company.isNull());

    bool managing = false;
    // The catalogue is opened modally. The handler records its mode and then leaves through
    // Quitter.
    onModal<TFrmserviceSelect>([&](TFrmserviceSelect* catalogue) {
        managing = catalogue->mode() == CallingMode::Manage;
        catalogue->findChild<QPushButton*>("Quitter")->click();
    });
    click("Services à Rendre aux Clients");
    EXPECT_TRUE(managing) << "the ribbon opens the catalogue to manage it";
    // Once the catalogue is closed, no modal window is left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
