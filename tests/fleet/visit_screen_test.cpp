// The inspection visits inside the main window: a visit typed by keys, its truck and driver
// resolved as stored, its hours typed, its controls resolved on the labels; the labels kept up
// from the ribbon, a new one coming next in order.
#include "areas.h"
#include "columns.h"
#include "control_labels.h"
#include "data_grid.h"
#include "line_grid.h"
#include "line_keys.h"
#include "list_screen.h"
#include "active_modal.h"
#include "main_window_session.h"
#include "visit_screens.h"

namespace {

namespace v = col::visitemateriel;
namespace d = col::visitematerieldetail;

// Fixture seeding one truck, one driver and two control labels with orders 1 and 4, so the visits
// resolve against stored rows and the next label order has a gap to skip.
struct VisitScreenTest : MainWindowSession {
    void SetUp() override
    {
        registerAreas();
        for (const char* sql : {
                 "insert into camion (matricule, marque) values ('8452 TU 201', 'RENAULT')",
                 "insert into personnel (matricule, nomprenom) values ('CH01', 'MOKHTAR JLASSI')",
                 "insert into parametresrapport (ordre, libellecontrole, selection) values (1, 'FREINAGE', 'O')",
                 "insert into parametresrapport (ordre, libellecontrole, selection) values (4, 'PNEUMATIQUES', 'O')",
             })
            demo.base.exec(QString::fromUtf8(sql));
        // Logging in and waiting for the main window to be active, so the keys the tests send
        // reach it.
        logIn();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // After a picker closes, the screen is activated again and the wait lasts until a widget holds
    // focus; keys sent before that could land nowhere.
    static void backTo(QWidget* screen)
    {
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->isActiveWindow() && QApplication::focusWidget(); }));
    }
};

} // namespace

TEST_F(VisitScreenTest, AVisitTypedByKeysResolvesItsTruckDriverAndControls)
{
    auto* list = qobject_cast<ListScreen*>(open(QStringLiteral("Rapport Visite Matériel")));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "TFrmvisitemateriel");
    EXPECT_NE(button(list, "Visualiser"), nullptr);
    EXPECT_NE(button(list, "Imprimer"), nullptr);
    bool pickedFromList = false, buttonsHidden = false;
    // Set before the "Ajouter" click below that opens the visit screen; the checks run inside it,
    // and the flags are read after the click returns.
    onNextActiveModal([&](QWidget* w) {
        auto* screen = qobject_cast<TfrmvisitematerielMaj*>(w);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->windowTitle(), "Visite Matériel");
        db::Dataset& visit = screen->dataset();
        // No visit is seeded, so numbering starts at 1.
        EXPECT_EQ(visit.value(v::NUMERO).toInt(), 1) << "the first visit is number 1";
        EXPECT_EQ(visit.value(v::DATELE).toDate(), QDate::currentDate());
        // Typed in lower case, the truck resolves to its stored registration on Return, and focus
        // goes on to the driver, which is why the next keys need no focus change.
        screen->binder().control(v::CAMION)->setFocus(Qt::TabFocusReason);
        type(QStringLiteral("8452 tu 201"));
        key(Qt::Key_Return);
        EXPECT_EQ(visit.value(v::CAMION), "8452 TU 201");
        type(QStringLiteral("ch01"));
        key(Qt::Key_Return);
        EXPECT_EQ(visit.value(v::CHAUFFEUR), "CH01");
        EXPECT_EQ(visit.value(v::NOMCHAUFFEUR), "MOKHTAR JLASSI");
        // Hours and counter are reached by focus rather than Return, and are not followed by
        // Return; they are only checked once stored.
        screen->binder().control(v::NBHEURE)->setFocus(Qt::TabFocusReason);
        type(QStringLiteral("7"));
        screen->binder().control(v::INDEXCOMPTEUR)->setFocus(Qt::TabFocusReason);
        type(QStringLiteral("412350"));

        LineGrid* grid = screen->lineGrid();
        grid->setFocus(Qt::TabFocusReason); // the visit is stored before its first control
        db::Dataset& lines = screen->lines();
        line_keys::typeLine({"freinage", "Plaquettes AV 40 %"}); // a label typed in lower case: as stored
        // A label that is none: the list of labels, without its buttons, to choose one.
        onModal<Tfrmparametresvisiteselect>([&](Tfrmparametresvisiteselect* labels) {
            // The chooser counts as without its buttons when it has no child named "Ajouter".
            buttonsHidden = !labels->findChild<QPushButton*>(QStringLiteral("Ajouter"));
            pickedFromList = labels->dataset().locate(col::parametresrapport::LIBELLECONTROLE,
                                                      QStringLiteral("PNEUMATIQUES"));
            labels->grid()->showCurrentRow();
            QTest::keyClick(labels->grid(), Qt::Key_Return);
        });
        // "roues" matches no stored label, so the handler above runs; the picked label replaces it
        // on the line.
        line_keys::typeLine({"roues"});
        backTo(screen);
        EXPECT_EQ(lines.value(d::TYPECONTROLE), "PNEUMATIQUES");
        // The observation of the second line; F10 stores that pending line with the visit and
        // closes the screen.
        type(QStringLiteral("Conforme"));
        key(Qt::Key_F10);
        EXPECT_FALSE(screen->isVisible());
    });
    QTest::mouseClick(button(list, "Ajouter"), Qt::LeftButton);
    EXPECT_TRUE(pickedFromList);
    EXPECT_TRUE(buttonsHidden);
    EXPECT_EQ(scalar("select nbheure from visitemateriel where numero = 1").toDouble(), 7);
    EXPECT_EQ(scalar("select indexcompteur from visitemateriel where numero = 1").toDouble(), 412350);
    // Two lines: the typed one as lg 1, the picked one as lg 2.
    EXPECT_EQ(scalar("select count(*) from visitematerieldetail where numero = 1").toInt(), 2);
    EXPECT_EQ(scalar("select typecontrole from visitematerieldetail where numero = 1 and lg = 1"), "FREINAGE");
    EXPECT_EQ(scalar("select observations from visitematerieldetail where numero = 1 and lg = 1"),
              "Plaquettes AV 40 %");
    EXPECT_EQ(scalar("select observations from visitematerieldetail where numero = 1 and lg = 2"), "Conforme");
    // Closing the list must leave no frame open in the main window.
    list->close();
    EXPECT_TRUE(frames().isEmpty());
}

TEST_F(VisitScreenTest, TheControlLabelsAreKeptUpFromTheRibbonANewOneNextInOrder)
{
    auto* labels = qobject_cast<Tfrmparametresvisiteselect*>(open(QStringLiteral("Paramètres Visites")));
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->windowTitle(), "Paramètres Visites");
    EXPECT_EQ(labels->dataset().rowCount(), 2);
    bool added = false;
    onNextActiveModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "Tfrmparametresvisitemaj");
        // The new label's order is 5, one past the highest seeded order 4, not row count plus one,
        // which would give 3.
        EXPECT_EQ(labels->dataset().value(col::parametresrapport::ORDRE).toInt(), 5);
        // Return leaves the order as offered; the label typed in lower case is stored as
        // "ECLAIRAGE".
        key(Qt::Key_Return);
        type(QStringLiteral("eclairage"));
        key(Qt::Key_F10);
        added = true;
    });
    QTest::mouseClick(button(labels, "Ajouter"), Qt::LeftButton);
    EXPECT_TRUE(added);
    EXPECT_EQ(scalar("select libellecontrole from parametresrapport where ordre = 5"), "ECLAIRAGE");
    // The filter lists the labels that start with the text, by label.
    QTest::keyClicks(labels->filterBox(), QStringLiteral("p"));
    // Of FREINAGE, PNEUMATIQUES and ECLAIRAGE, only one starts with "p".
    ASSERT_EQ(labels->dataset().rowCount(), 1);
    EXPECT_EQ(labels->dataset().value(col::parametresrapport::LIBELLECONTROLE), "PNEUMATIQUES");
    // "Quitter" closes the labels' frame, leaving none open.
    QTest::mouseClick(button(labels, "Quitter"), Qt::LeftButton);
    EXPECT_TRUE(frames().isEmpty());
}
