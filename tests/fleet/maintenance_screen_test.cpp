// The maintenance records as the user meets them inside the main window: a record typed by keys
// with a programme line and another part, its parts total kept by the database, the warnings of
// the index and of a serial number already fitted, and the truck list left as it stood.
#include "areas.h"
#include "columns.h"
#include "data_grid.h"
#include "line_grid.h"
#include "line_keys.h"
#include "list_screen.h"
#include "active_modal.h"
#include "main_window_session.h"
#include "maintenance_pickers.h"
#include "maintenance_rules.h"
#include "maintenance_screens.h"
#include "vehicle_choosers.h"

namespace {

namespace e = col::entretien;
namespace l = col::entretiendetail;

struct MaintenanceScreenTest : MainWindowSession {
    void SetUp() override
    {
        registerAreas();
        for (const char* sql : {
                 "insert into camion (matricule, marque, indexkilometre) values ('111 TU 1000', 'VOLVO', 120000)",
                 "insert into camion (matricule, marque) values ('222 TU 2000', 'SCANIA')",
                 "insert into typeentretien (typeentretien) values ('VIDANGE')",
                 "insert into typeentretien (typeentretien) values ('FREINAGE')",
                 "insert into produit_charge (code, designation, prix, tva, typecharge, typeentretien) values ('HUILE', 'HUILE MOTEUR', 12.3456, 19, 'ENTRETIEN', 'VIDANGE')",
                 "insert into produit_charge (code, designation, prix, tva, typecharge, typeentretien) values ('PLAQ', 'PLAQUETTES', 1.005, 19, 'ENTRETIEN', 'FREINAGE')",
                 "insert into produit_charge (code, designation, prix, tva, typecharge, typeentretien) values ('FILTRE', 'FILTRE', 9, 19, 'ENTRETIEN', 'VIDANGE')",
                 "insert into camionprogram (camion, article, actionafaire, libellearticle, dureejour, nbkm, datedernierchangement, kmdernierchangement) values ('111 TU 1000', 'HUILE', 'VIDANGE', 'HUILE MOTEUR', 180, 0, '2025-01-01', 90000)",
                 // The truck's earlier record, whose brake pads bear the serial S9.
                 "insert into entretien (numero, datele, camion, indexkm, nbheure) values (1, '2026-02-10', '111 TU 1000', 100000, 900)",
                 "insert into entretiendetail (numero, lg, article, numeroserie, quantite, prix, tva) values (1, 1, 'PLAQ', 'S9', 1, 80, 19)",
                 "insert into entretien (numero, datele, camion, indexkm) values (2, '2026-02-11', '222 TU 2000', 5000)",
             })
            demo.base.exec(QString::fromUtf8(sql));
        logIn();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    static void backTo(QWidget* screen)
    {
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->isActiveWindow() && QApplication::focusWidget(); }));
    }
};

} // namespace

TEST_F(MaintenanceScreenTest, ARecordTypedByKeysKeepsItsPartsTotalAndLeavesTheTruckListAlone)
{
    // The truck list is open on the second truck: nothing below may move or re-read it.
    auto* trucks = qobject_cast<ListScreen*>(open(QStringLiteral("Engins")));
    ASSERT_NE(trucks, nullptr);
    db::Dataset& icamion = trucks->dataset();
    ASSERT_TRUE(icamion.locate(col::camion::MATRICULE, QStringLiteral("222 TU 2000")));
    const QString truckSql = icamion.sql();

    auto* list = qobject_cast<ListScreen*>(open(QStringLiteral("Entetien et Réparations")));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "TFrmentretien");
    db::Dataset& records = list->dataset();
    const QDate today = QDate::currentDate();
    QString indexMessage, serialMessage;
    int offered = -1;
    bool ran = false;
    onNextActiveModal([&](QWidget* w) {
        auto* screen = qobject_cast<TFrmentretienmaj*>(w);
        ASSERT_NE(screen, nullptr);
        ran = true;
        EXPECT_EQ(screen->windowTitle(), "Entretien des Camions");
        screen->binder().control(e::NUMEROBON)->setFocus(Qt::TabFocusReason);
        type(QStringLiteral("b12"));
        key(Qt::Key_Return);
        key(Qt::Key_Return); // the date, today: the period takes it
        EXPECT_EQ(records.value(e::DATEDU).toDate(), today);
        EXPECT_EQ(records.value(e::DATEAU).toDate(), today);
        type(QStringLiteral("1")); // the first registration
        key(Qt::Key_Return);
        EXPECT_EQ(records.value(e::CAMION), "111 TU 1000");
        EXPECT_EQ(records.value(e::INDEXPRECEDENT).toInt(), 100000);
        EXPECT_EQ(records.value(e::NBHEUREPRECEDENT).toInt(), 900);
        EXPECT_NEAR(records.value(e::MONTANTPRECEDENT).toDouble(), 95.2, 1e-9);
        screen->binder().control(e::INDEXKM)->setFocus(Qt::TabFocusReason);
        answerNextMessage(&indexMessage);
        type(QStringLiteral("90000"));
        key(Qt::Key_Return); // below the previous index: warned, back on it
        backTo(screen);
        EXPECT_EQ(indexMessage, maintenance::indexWarning);
        EXPECT_EQ(QApplication::focusWidget(), screen->binder().control(e::INDEXKM));
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("110000"));
        key(Qt::Key_Return);
        type(QStringLiteral("50"));

        LineGrid* grid = screen->lineGrid();
        grid->setFocus(Qt::TabFocusReason); // the record is stored before its first line
        EXPECT_EQ(scalar("select count(*) from entretien where numero = 3").toInt(), 1);
        db::Dataset& lines = screen->lines();
        // A programme line: known article, its label, its next change in 180 days and no km.
        line_keys::typeLine({"p", "vidange", "huile", "", "S1", "MOTEUR", "2", "", "", ""});
        ASSERT_GE(lines.rowCount(), 2);
        // Another part, its product chosen among the brake products.
        onModal<Tfrmproduitentretien>([&](Tfrmproduitentretien* products) {
            offered = products->dataset().rowCount();
            QTest::keyClick(products->grid(), Qt::Key_Return);
        });
        line_keys::typeLine({"A:Autres", "freinage", ""});
        backTo(screen);
        EXPECT_EQ(lines.value(l::ARTICLE), "PLAQ");
        answerNextMessage(&serialMessage);
        line_keys::typeLine({"", "S9"}); // the serial of the earlier record's pads
        backTo(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return line_keys::currentField(grid) == l::TYPEENTRETIEN; }));
        line_keys::typeLine({"", "", "", "", "", "1", "", "", ""});
        key(Qt::Key_F10);
        EXPECT_FALSE(screen->isVisible());
    });
    QTest::mouseClick(button(list, "Ajouter"), Qt::LeftButton);
    ASSERT_TRUE(ran);
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(serialMessage, "Cet article est déjà affecté dans le bon N° 1");

    // The lines as stored, prices cut to three decimals exactly.
    ASSERT_EQ(scalar("select count(*) from entretiendetail where numero = 3").toInt(), 2);
    EXPECT_EQ(scalar("select typeoperation from entretiendetail where numero = 3 and lg = 1"), "P");
    EXPECT_EQ(scalar("select designation from entretiendetail where numero = 3 and lg = 1"), "HUILE MOTEUR");
    EXPECT_EQ(scalar("select prix from entretiendetail where numero = 3 and lg = 1").toDouble(), 12.345);
    EXPECT_EQ(scalar("select dateprochainentretien from entretiendetail where numero = 3 and lg = 1").toDate(),
              today.addDays(180));
    EXPECT_TRUE(scalar("select prochainentretienkm from entretiendetail where numero = 3 and lg = 1").isNull());
    EXPECT_EQ(scalar("select typeoperation from entretiendetail where numero = 3 and lg = 2"), "A");
    EXPECT_EQ(scalar("select prix from entretiendetail where numero = 3 and lg = 2").toDouble(), 1.005);
    EXPECT_EQ(scalar("select numeroserie from entretiendetail where numero = 3 and lg = 2"), "S9");
    // The record through the list's dataset: parts total = its lines, labour beside it.
    ASSERT_TRUE(records.locate(e::NUMERO, 3));
    const double lineSum = scalar("select sum(total) from entretiendetail where numero = 3").toDouble();
    EXPECT_NEAR(lineSum, 29.381 + 1.196, 1e-9);
    EXPECT_NEAR(records.value(e::MONTANT).toDouble(), lineSum, 1e-9);
    EXPECT_NEAR(records.value(e::MAINOEUVRE).toDouble(), 50, 1e-9);
    EXPECT_NEAR(records.value(QString::fromLatin1(maintenance::MONTANTENTRETIEN)).toDouble(), 50 + lineSum, 1e-9);
    EXPECT_EQ(records.value(e::NUMEROBON), "B12");
    // The programme moved with the "P" line.
    EXPECT_EQ(scalar("select datedernierchangement from camionprogram where article = 'HUILE'").toDate(), today);
    EXPECT_EQ(scalar("select kmdernierchangement from camionprogram where article = 'HUILE'").toInt(), 110000);
    // The truck list where it was.
    EXPECT_TRUE(icamion.isOpen());
    EXPECT_EQ(icamion.sql(), truckSql);
    EXPECT_EQ(icamion.value(col::camion::MATRICULE), "222 TU 2000");
    EXPECT_TRUE(trucks->isVisible());

    list->close();
    EXPECT_EQ(frames().size(), 1);
}

// From the record, "Types Entretiens" keeps the types up: a new type typed in its dialog.
TEST_F(MaintenanceScreenTest, TheMaintenanceTypesAreKeptUpFromTheRecord)
{
    auto* list = qobject_cast<ListScreen*>(open(QStringLiteral("Entetien et Réparations")));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->dataset().locate(e::NUMERO, 1));
    bool added = false;
    onNextActiveModal([&](QWidget* w) {
        auto* screen = qobject_cast<TFrmentretienmaj*>(w);
        ASSERT_NE(screen, nullptr);
        onModal<TfrmtypeentretienSelect>([&](TfrmtypeentretienSelect* types) {
            EXPECT_EQ(types->windowTitle(), "Types d'Entretien");
            onNextActiveModal([&](QWidget* dialog) {
                EXPECT_EQ(dialog->objectName(), "Tfrmtypeentretienmaj");
                EXPECT_EQ(dialog->windowTitle(), "Type d'entretien");
                type(QStringLiteral("graissage"));
                key(Qt::Key_F10);
                added = true;
            });
            QTest::mouseClick(button(types, "Ajouter"), Qt::LeftButton);
            types->reject();
        });
        QTest::mouseClick(button(screen, "Types Entretiens"), Qt::LeftButton);
        screen->reject();
    });
    QTest::mouseClick(button(list, "Modifier"), Qt::LeftButton);
    EXPECT_TRUE(added);
    EXPECT_EQ(scalar("select count(*) from typeentretien where typeentretien = 'GRAISSAGE'").toInt(), 1);
}
