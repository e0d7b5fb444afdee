// Contracts and claims, opened from the ribbon of an insurance agency and driven by keys: the
// client chosen (nothing copied when the picker is cancelled), the range and amount rules, the
// searches and the clients' reports under "Imprimer".
#include "active_modal.h"
#include "client_select.h"
#include "data_grid.h"
#include "date_range_dialog.h"
#include "insurance_module.h"
#include "list_screen.h"
#include "main_window_fixture.h"
#include "screen_fixture.h"

#include <QAction>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

struct ContractsClaimsTest : ScreenTest {
    void SetUp() override
    {
        // Runs before every test, so each main window opens on a company whose activity is
        // 'Assurance', with the insurance screens registered.
        base.exec("update societe set typeactivite = 'Assurance'");
        registerInsuranceScreens();
    }
    // Finds a line edit by its object name, the field name; returns null when the screen has none.
    static QLineEdit* edit(QWidget* screen, const char* field)
    {
        return screen->findChild<QLineEdit*>(QString::fromLatin1(field));
    }
    // A screen that did not close when it should fails the test instead of waiting for ever.
    void closeIfStillOpen(QWidget* w)
    {
        if (!w->isVisible())
            return;
        ADD_FAILURE() << "still open: " << errors.messages.join('\n').toStdString();
        static_cast<QDialog*>(w)->reject();
    }
    static void closeList(ListScreen* list)
    {
        // Lists close with either "Fermer" or "Quitter" (the claims list has "Quitter"); the first
        // caption found is clicked.
        for (const char* caption : {"Fermer", "Quitter"})
            if (auto* b = list->findChild<QPushButton*>(caption))
                return QTest::mouseClick(b, Qt::LeftButton);
        ADD_FAILURE() << "no close button";
    }
    static void clickTitle(ListScreen* list, int column)
    {
        QHeaderView* header = list->grid()->horizontalHeader();
        // Clicks 5 pixels inside the column's header section; the search tests check that this
        // moves the search to that column.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, 5));
    }
};

} // namespace

TEST_F(ContractsClaimsTest, ANewContractTakesTheTypedClientAndARangeThatEndsBeforeItStartsIsRefused)
{
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    showActive(&main.window()); // keys go to the window that has the focus
    auto* list = main.openScreen<ListScreen>("Encours");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "Tfrmcontratabonnement");
    EXPECT_EQ(list->windowTitle(), "Contrats Abonnements");
    onNextActiveModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Contrat d'Abonnement");
        EXPECT_EQ(shown(w, "NUMERO"), "1");
        typeInto(edit(w, "CLIENT"), "2");
        key(Qt::Key_Return);
        EXPECT_EQ(shown(w, "NOMCLIENT"), "SFAX OLIVE EXPORT");
        typeInto(edit(w, "DEBUT"), "500");
        key(Qt::Key_Return);
        // Return after the start number moved the focus to the end number, which gets 100, and the
        // next Return moves on to the policy.
        type("100");
        key(Qt::Key_Return);
        type("pol-77");
        key(Qt::Key_F10);
        // With 100 ending before 500, F10 is refused with one message naming « Du N° », and the
        // dialog stays open.
        ASSERT_EQ(errors.messages.size(), 1);
        EXPECT_TRUE(errors.messages.first().contains("« Du N° »")) << errors.messages.first().toStdString();
        EXPECT_TRUE(w->isVisible()) << "the contract stays to be corrected";
        typeInto(edit(w, "FIN"), "900");
        key(Qt::Key_F10);
        closeIfStillOpen(w);
    });
    QTest::mouseClick(list->addRowButton(), Qt::LeftButton);
    // The typed "pol-77" is stored uppercase, and the client's name is copied from client 2.
    EXPECT_EQ(scalar("select client || '|' || nomclient || '|' || debut || '|' || fin || '|' || numpolice "
                     "from contratabonnement where numero = 1")
                  .toString(),
              "2|SFAX OLIVE EXPORT|500|900|POL-77");
    EXPECT_EQ(scalar("select datele from contratabonnement where numero = 1").toDate(), QDate::currentDate());
    // Clears the one expected refusal message from the captured messages.
    errors.messages.clear();
}

TEST_F(ContractsClaimsTest, ACancelledClientPickerCopiesNothing)
{
    base.exec("insert into contratabonnement (numero, client, nomclient, numpolice) values (4, 1, 'LABORATOIRES YASMINE', 'P')");
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    showActive(&main.window()); // keys go to the window that has the focus
    auto* list = main.openScreen<ListScreen>("Encours");
    ASSERT_NE(list, nullptr);
    onNextActiveModal([&](QWidget* w) {
        // Client 999 opens the client picker; this nested handler checks its type and cancels it.
        onNextModal([](QWidget* picker) {
            ASSERT_NE(qobject_cast<TFrmClientSelect*>(picker), nullptr);
            static_cast<QDialog*>(picker)->reject();
        });
        typeInto(edit(w, "CLIENT"), "999");
        key(Qt::Key_Return);
        // The test gives the focus back to the contract dialog itself so the following keys reach
        // it.
        w->activateWindow(); // as the window system gives it back after the picker
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(shown(w, "CLIENT"), "1") << "the contract keeps its client";
        EXPECT_EQ(shown(w, "NOMCLIENT"), "LABORATOIRES YASMINE");
        key(Qt::Key_F10);
        closeIfStillOpen(w);
    });
    // "Modifier" edits the current row, contract 4.
    QTest::mouseClick(list->findChild<QPushButton*>("Modifier"), Qt::LeftButton);
    EXPECT_EQ(scalar("select client || '|' || nomclient from contratabonnement where numero = 4").toString(),
              "1|LABORATOIRES YASMINE");
}

TEST_F(ContractsClaimsTest, AClaimSavedWithoutAmountIsStoredWithZeroAndTodaysDate)
{
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    showActive(&main.window()); // keys go to the window that has the focus
    auto* list = main.openScreen<ListScreen>("Sinistres");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "TFrmsinistre");
    EXPECT_EQ(list->windowTitle(), "Sinistres");
    EXPECT_NE(list->findChild<QPushButton*>("Quitter"), nullptr);
    onNextActiveModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Sinistre");
        typeInto(edit(w, "CLIENT"), "4");
        key(Qt::Key_Return);
        EXPECT_EQ(shown(w, "NOMCLIENT"), "CLINIQUE LES OLIVIERS");
        type("auto-12");
        key(Qt::Key_Return);
        // Return on the empty amount moves on to the payment mode, leaving the amount blank.
        key(Qt::Key_Return); // no amount
        type("cheque");
        key(Qt::Key_F10);
        closeIfStillOpen(w);
    });
    QTest::mouseClick(list->addRowButton(), Qt::LeftButton);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    // The expected text is built by the database so that 0 is formatted as it casts a double.
    // Spaces are removed on both sides, so the name is compared as "CLINIQUELESOLIVIERS", and the
    // policy and payment mode are checked in uppercase.
    EXPECT_EQ(scalar("select montant || '|' || police || '|' || modereglement || '|' || nomclient from sinistre "
                     "where numero = 1")
                  .toString()
                  .remove(' '),
              scalar("select cast(0 as double precision) || '|AUTO-12|CHEQUE|CLINIQUEL' from rdb$database")
                      .toString()
                      .remove(' ')
                  + "ESOLIVIERS");
    EXPECT_EQ(scalar("select datesinistre from sinistre where numero = 1").toDate(), QDate::currentDate());
}

TEST_F(ContractsClaimsTest, ContractsSearchByPolicyAndClaimsByLossDate)
{
    base.exec("insert into contratabonnement (numero, client, numpolice) values (1, 1, 'AB-1')");
    base.exec("insert into contratabonnement (numero, client, numpolice) values (2, 1, 'XY-2')");
    base.exec("insert into contratabonnement (numero, client, numpolice) values (3, 1, 'AB-3')");
    base.exec("insert into sinistre (numero, client, datesinistre) values (1, 1, '2026-02-10')");
    base.exec("insert into sinistre (numero, client, datesinistre) values (2, 1, '2025-02-10')");
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    showActive(&main.window()); // keys go to the window that has the focus
    // One search per list: the menu entry, the grid column whose title is clicked, the expected
    // search label, the typed text and the NUMERO values expected, in order.
    struct Case {
        const char* entry;
        int title;
        const char* label;
        const char* typed;
        QList<int> numbers;
    };
    const Case cases[] = {
        {"Encours", 4, "N°Police", "ab", {3, 1}},
        {"Sinistres", 1, "Date", "10-feb-2026", {1}}, // the date as the database writes it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        auto* list = main.openScreen<ListScreen>(c.entry);
        ASSERT_NE(list, nullptr);
        clickTitle(list, c.title);
        EXPECT_EQ(list->searchLabel()->text(), c.label);
        list->searchBox()->setFocus();
        type(c.typed);
        QList<int> numbers;
        db::Dataset& rows = list->dataset();
        // Reads NUMERO from every row the dataset holds after the search.
        for (int r = 0; r < rows.rowCount(); ++r)
            numbers << rows.value(r, rows.field("NUMERO").index()).toInt();
        EXPECT_EQ(numbers, c.numbers);
        closeList(list);
    }
}

// "Imprimer" offers the clients' reports of the same captions; each asks for its period first.
TEST_F(ContractsClaimsTest, ThePrintMenusRunTheClientReports)
{
    base.exec("insert into sinistre (numero, client, nomclient) values (1, 2, 'SFAX OLIVE EXPORT')");
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    showActive(&main.window()); // keys go to the window that has the focus
    for (const char* entry : {"Encours", "Sinistres"}) {
        SCOPED_TRACE(entry);
        auto* list = main.openScreen<ListScreen>(entry);
        ASSERT_NE(list, nullptr);
        QMenu* menu = list->findChild<QPushButton*>("Imprimer")->menu();
        ASSERT_NE(menu, nullptr);
        QStringList entries = {"Liste des Clients", "Soldes Clients", "Relevé de Compte Client", "Echéances Clients",
                               "Echéances d'Un Client"};
        if (QString::fromUtf8(entry) == "Sinistres")
            entries << "Etat des Sinistres";
        EXPECT_EQ(texts(menu->actions()), entries);
        // On the contracts list "Etat des Sinistres" is not found and is skipped; on the claims
        // list every report must exist.
        for (const char* report : {"Soldes Clients", "Relevé de Compte Client", "Echéances Clients", "Etat des Sinistres"}) {
            QAction* action = nullptr;
            for (QAction* a : menu->actions())
                if (a->text() == QString::fromUtf8(report))
                    action = a;
            if (!action && QString::fromUtf8(entry) != "Sinistres")
                continue; // the claims' own report
            ASSERT_NE(action, nullptr) << report;
            // The statement is of the current row's client: the contracts list has none.
            const bool asks = QString::fromUtf8(report) != "Relevé de Compte Client" || QString::fromUtf8(entry) == "Sinistres";
            bool asked = false;
            if (asks)
                onNextModal([&](QWidget* w) {
                    asked = qobject_cast<TFrmSelDateDuAu*>(w) != nullptr;
                    static_cast<QDialog*>(w)->reject();
                });
            action->trigger();
            // When no dialog is expected, `asked` keeps its initial false.
            EXPECT_EQ(asked, asks) << report;
        }
        closeList(list);
    }
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}
