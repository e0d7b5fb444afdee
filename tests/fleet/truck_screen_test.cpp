// The truck screen as the user meets it inside the main window: its programme grid with the
// maintenance type and the article resolved as they are typed, rows that stay with the screen's
// truck while the list moves, the maintenance history following the record chosen, and the
// consumption history with its chart.
#include "areas.h"
#include "columns.h"
#include "consumption_chart.h"
#include "data_grid.h"
#include "line_grid.h"
#include "line_keys.h"
#include "list_screen.h"
#include "active_modal.h"
#include "main_window_session.h"
#include "product_screens.h"
#include "truck_history.h"
#include "truck_screens.h"
#include "vehicle_choosers.h"

#include <QTabBar>
#include <QTabWidget>
#include <QtCharts/QLineSeries>

namespace {

namespace pg = col::camionprogram;

struct TruckScreenTest : MainWindowSession {
    void SetUp() override
    {
        registerAreas();
        for (const char* sql : {
                 "insert into camion (matricule, marque, indexkilometre) values ('111 TU 1000', 'VOLVO', 120000)",
                 "insert into camion (matricule, marque) values ('222 TU 2000', 'SCANIA')",
                 "insert into typeentretien (typeentretien) values ('VIDANGE')",
                 "insert into typeentretien (typeentretien) values ('PNEUMATIQUES')",
                 "insert into produit_charge (code, designation, typecharge) values ('HUILE', 'HUILE MOTEUR 15W40', 'CARBURANT')",
                 "insert into produit_charge (code, designation, typecharge) values ('FILTRE', 'FILTRE A HUILE', 'CARBURANT')",
                 // Two maintenance records of the first truck, one of the second.
                 "insert into entretien (numero, datele, camion, libelle, typentretien) values (1, '2026-02-10', '111 TU 1000', 'VIDANGE FEVRIER', 'P')",
                 "insert into entretien (numero, datele, camion, libelle, typentretien) values (2, '2026-03-05', '111 TU 1000', 'FREINS', 'C')",
                 "insert into entretien (numero, datele, camion, libelle) values (3, '2026-03-06', '222 TU 2000', 'AUTRE')",
                 "insert into entretiendetail (numero, lg, article, designation, quantite, prix, tva) values (1, 1, 'HUILE', 'HUILE MOTEUR 15W40', 2, 10, 19)",
                 "insert into entretiendetail (numero, lg, article, designation, quantite, prix, tva) values (2, 1, 'PLAQ', 'PLAQUETTES', 1, 80, 19)",
                 "insert into entretiendetail (numero, lg, article, designation, quantite, prix, tva) values (2, 2, 'DISQ', 'DISQUES', 2, 50, 19)",
                 // Daily reports: 400 km on 120 l, none driven, an index typed backwards; another truck's.
                 "insert into rapportjournalier (numero, datele, camion, nomchauffeur, indexprecedent, indexkm, gasoillitre) values (1, '2026-03-01', '111 TU 1000', 'BEN SALAH ALI', 1000, 1400, 120)",
                 "insert into rapportjournalier (numero, datele, camion, nomchauffeur, indexprecedent, indexkm, gasoillitre) values (2, '2026-03-02', '111 TU 1000', 'BEN SALAH ALI', 1400, 1400, 35)",
                 "insert into rapportjournalier (numero, datele, camion, nomchauffeur, indexprecedent, indexkm, gasoillitre) values (3, '2026-03-03', '111 TU 1000', 'BEN SALAH ALI', 1400, 1350, 35)",
                 "insert into rapportjournalier (numero, datele, camion, indexprecedent, indexkm, gasoillitre) values (4, '2026-03-03', '222 TU 2000', 0, 100, 50)",
             })
            demo.base.exec(QString::fromUtf8(sql));
        logIn();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The truck list on the truck, then "Modifier": `act` runs on the truck screen.
    ListScreen* editTruck(const QString& registration, std::function<void(TFrmCamionMAJ*)> act)
    {
        auto* list = qobject_cast<ListScreen*>(open(QStringLiteral("Engins")));
        EXPECT_NE(list, nullptr);
        if (!list)
            return nullptr;
        EXPECT_TRUE(list->dataset().locate(col::camion::MATRICULE, registration));
        list->grid()->showCurrentRow();
        bool ran = false;
        onNextActiveModal([&](QWidget* w) {
            auto* screen = qobject_cast<TFrmCamionMAJ*>(w);
            ASSERT_NE(screen, nullptr);
            act(screen);
            ran = true;
            if (screen->isVisible())
                screen->reject();
        });
        QTest::mouseClick(button(list, "Modifier"), Qt::LeftButton);
        EXPECT_TRUE(ran);
        return list;
    }

    // The screen active again once a picker it opened has closed, so that keys reach it.
    static void backTo(QWidget* screen)
    {
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->isActiveWindow() && QApplication::focusWidget(); }));
    }

    static QStringList column(const db::Dataset& rows, const QString& field)
    {
        QStringList values;
        const int index = rows.field(field).index();
        for (int row = 0; row < rows.rowCount(); ++row)
            values << rows.field(index).displayText(rows.value(row, index));
        return values;
    }
};

} // namespace

// Typed in lower case, a stored type and a known article are taken as stored, the article with
// its designation, without a picker; a type that is only the start of one opens the types' chooser
// on it. Meanwhile the list moved to another truck: the rows still go to the screen's own.
TEST_F(TruckScreenTest, ProgrammeRowsResolveTheirCodesAndStayWithTheScreensTruck)
{
    ListScreen* list = editTruck(QStringLiteral("111 TU 1000"), [&](TFrmCamionMAJ* screen) {
        ASSERT_EQ(screen->tabs()->currentIndex(), 0);
        EXPECT_EQ(screen->tabs()->tabText(0), "Programme d'Entretien");
        LineGrid* grid = screen->programmeGrid();
        grid->setFocus(Qt::TabFocusReason); // entering the grid begins the first row
        ASSERT_EQ(screen->truck(), "111 TU 1000");
        db::Dataset& trucks = TDataservice::instance()->dataset(QStringLiteral("ICAMION"));
        ASSERT_TRUE(trucks.locate(col::camion::MATRICULE, QStringLiteral("222 TU 2000"))); // the list moves

        db::Dataset& programme = screen->programme();
        EXPECT_EQ(line_keys::currentField(grid), pg::ACTIONAFAIRE);
        line_keys::typeLine({"vidange", "huile"});
        EXPECT_EQ(programme.value(pg::ACTIONAFAIRE), "VIDANGE");
        EXPECT_EQ(programme.value(pg::ARTICLE), "HUILE");
        EXPECT_EQ(programme.value(pg::LIBELLEARTICLE), "HUILE MOTEUR 15W40");
        line_keys::typeLine({"", "180", "10000", "01/03/2026", "118000"}); // the last Enter stores the row
        EXPECT_EQ(programme.state(), db::Dataset::State::Insert) << "a new row follows";
        EXPECT_EQ(line_keys::currentField(grid), pg::ACTIONAFAIRE);

        // A type the list does not hold: the chooser opens on it; cancelled, nothing is kept.
        QString preset;
        int offered = -1;
        onModal<TfrmtypeentretienSelect>([&](TfrmtypeentretienSelect* chooser) {
            preset = chooser->filterBox()->text();
            offered = chooser->dataset().rowCount();
            QTest::keyClick(chooser, Qt::Key_Escape);
        });
        line_keys::typeLine({"visite"});
        EXPECT_EQ(preset, "VISITE");
        EXPECT_EQ(offered, 0);
        EXPECT_TRUE(programme.value(pg::ACTIONAFAIRE).isNull());
        backTo(screen);
        grid->setCurrentIndex(grid->model()->index(programme.currentRow(), 0));
        line_keys::typeLine({"pneu"}); // the list completes it
        EXPECT_EQ(programme.value(pg::ACTIONAFAIRE), "PNEUMATIQUES");
        // An article code that is none: the products' list, to pick one.
        bool listed = false;
        onModal<TfrmproduitSelect>([&](TfrmproduitSelect* products) {
            listed = products->dataset().locate(col::produit_charge::CODE, QStringLiteral("FILTRE"));
            products->grid()->showCurrentRow();
            QTest::keyClick(products->grid(), Qt::Key_Return);
        });
        line_keys::typeLine({"fil"});
        EXPECT_TRUE(listed);
        backTo(screen);
        EXPECT_EQ(programme.value(pg::ARTICLE), "FILTRE");
        EXPECT_EQ(programme.value(pg::LIBELLEARTICLE), "FILTRE A HUILE");
        type(QStringLiteral("AVANT"));
        key(Qt::Key_F10); // the pending row is stored with the truck
        EXPECT_FALSE(screen->isVisible());
    });
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(scalar("select count(*) from camionprogram where camion = '111 TU 1000'").toInt(), 2);
    EXPECT_EQ(scalar("select count(*) from camionprogram where camion <> '111 TU 1000'").toInt(), 0);
    EXPECT_EQ(scalar("select libellearticle from camionprogram where article = 'FILTRE'"), "AVANT");
    EXPECT_EQ(scalar("select datedernierchangement from camionprogram where article = 'HUILE'").toDate(),
              QDate(2026, 3, 1));
    EXPECT_EQ(scalar("select kmdernierchangement from camionprogram where article = 'HUILE'").toInt(), 118000);
}

// Leaving the article of a stored row on its own code keeps the description typed over it; a
// changed code brings the new article's designation.
TEST_F(TruckScreenTest, AStoredRowTakesADesignationOnlyWhenItsArticleChanges)
{
    editTruck(QStringLiteral("111 TU 1000"), [&](TFrmCamionMAJ* screen) {
        LineGrid* grid = screen->programmeGrid();
        grid->setFocus(Qt::TabFocusReason);
        line_keys::typeLine({"VIDANGE", "HUILE", "MA DESCRIPTION", "", "", "", ""});
        key(Qt::Key_Up); // the empty new row goes
        db::Dataset& programme = screen->programme();
        ASSERT_EQ(programme.rowCount(), 1);
        EXPECT_EQ(programme.value(pg::LIBELLEARTICLE), "MA DESCRIPTION");
        // The same code left again: the description stays.
        grid->setCurrentIndex(grid->model()->index(0, line_keys::column(grid, "ARTICLE")));
        type(QStringLiteral("HUILE"));
        key(Qt::Key_Return);
        EXPECT_EQ(programme.value(pg::LIBELLEARTICLE), "MA DESCRIPTION");
        // Another code: its designation.
        grid->setCurrentIndex(grid->model()->index(0, line_keys::column(grid, "ARTICLE")));
        type(QStringLiteral("FILTRE"));
        key(Qt::Key_Return);
        EXPECT_EQ(programme.value(pg::LIBELLEARTICLE), "FILTRE A HUILE");
        key(Qt::Key_F10);
    });
    EXPECT_EQ(scalar("select libellearticle from camionprogram where camion = '111 TU 1000'"), "FILTRE A HUILE");
}

TEST_F(TruckScreenTest, TheHistoryTabsShowTheTrucksRecordsAndConsumption)
{
    editTruck(QStringLiteral("111 TU 1000"), [&](TFrmCamionMAJ* screen) {
        QTabWidget* tabs = screen->tabs();
        ASSERT_EQ(tabs->count(), 3);
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        ASSERT_EQ(tabs->currentIndex(), 1);
        EXPECT_EQ(tabs->tabText(1), "Divers Entretiens et Réparations");
        auto grids = tabs->currentWidget()->findChildren<DataGrid*>();
        ASSERT_EQ(grids.size(), 2);
        DataGrid* records = grids[0];
        DataGrid* lines = grids[1];
        EXPECT_EQ(column(records->dataset(), "LIBELLE"), QStringList({"VIDANGE FEVRIER", "FREINS"}));
        EXPECT_EQ(column(lines->dataset(), "DESIGNATION"), QStringList({"HUILE MOTEUR 15W40"}));
        EXPECT_EQ(column(lines->dataset(), "TOTAL"), QStringList({"23.800"}));
        records->setFocus();
        QTest::keyClick(records, Qt::Key_Down); // the next record: its lines
        EXPECT_EQ(column(lines->dataset(), "DESIGNATION"), QStringList({"PLAQUETTES", "DISQUES"}));

        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        ASSERT_EQ(tabs->currentIndex(), 2);
        auto history = tabs->currentWidget()->findChildren<DataGrid*>();
        ASSERT_EQ(history.size(), 1);
        const db::Dataset& reports = history[0]->dataset();
        EXPECT_EQ(column(reports, truck_history::KMPARCOURU), QStringList({"400", "0", "-50"}));
        EXPECT_EQ(column(reports, truck_history::CONSOMMATION), QStringList({"30.00", "", ""}))
            << "nothing over no distance, nor over an index typed backwards";
        auto* chart = tabs->currentWidget()->findChild<ConsumptionChart*>();
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->chart()->title(), "Etat de la Consommation");
        auto* series = qobject_cast<QLineSeries*>(chart->chart()->series().value(0));
        ASSERT_NE(series, nullptr);
        ASSERT_EQ(series->count(), 1);
        EXPECT_DOUBLE_EQ(series->at(0).y(), 30.0);
        EXPECT_TRUE(series->pointsVisible());
    });
}
