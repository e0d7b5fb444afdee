// The daily reports as the user meets them inside the main window: a new report typed by keys
// (truck, driver, expenses, legs), a stored one edited modally with its consumption figure kept
// right, and the printed report previewed from the list and from the edit screen.
#include "active_modal.h"
#include "areas.h"
#include "columns.h"
#include "daily_report_screens.h"
#include "line_grid.h"
#include "line_keys.h"
#include "list_screen.h"
#include "main_window_session.h"
#include "preview_dialog.h"

#include <QDate>
#include <QLabel>

namespace {

struct DailyReportScreenTest : MainWindowSession {
    void SetUp() override
    {
        registerAreas();
        for (const char* sql : {
                 "insert into camion (matricule, marque, indexkilometre, consomataionl100, remorque) "
                 "values ('111 TU 1000', 'VOLVO', 9000, 30.5, 'REM-1')",
                 "insert into camion (matricule, marque, indexkilometre) values ('222 TU 2000', 'SCANIA', 5000)",
                 "insert into remorque (matricule) values ('REM-1')",
                 "insert into remorque (matricule) values ('REM-2')",
                 "insert into iteneraire (numero, iteneraire, distancekm, tempsnecessaire) "
                 "values (3, 'PORT DE RADES - SOUSSE', 120, 2.5)",
                 "insert into personnel (matricule, nomprenom, cin, telephone) values ('CH01', 'ALI BEN SALAH', "
                 "'01234567', '98 000 111')",
                 // A stored report whose index did not move, with one expense.
                 "insert into rapportjournalier (numero, datele, camion, chauffeur, nomchauffeur, indexprecedent, "
                 "indexkm, gasoillitre) values (5, '2026-03-02', '222 TU 2000', 'CH01', 'ALI BEN SALAH', 1000, 1000, 30)",
                 "insert into depensecamion (numero, lg, datele, libelledepense, montant) values (5, 1, '2026-03-02', "
                 "'PEAGE', 4.5)",
             })
            demo.base.exec(QString::fromUtf8(sql));
        logIn();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    ListScreen* list()
    {
        auto* screen = qobject_cast<ListScreen*>(open(QStringLiteral("Rapport Journalier")));
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    static QLineEdit* edit(QWidget* screen, const char* field)
    {
        return screen->findChild<QLineEdit*>(QString::fromLatin1(field));
    }

    // A header field typed and left with Enter, as the user does.
    static void enter(QWidget* screen, const char* field, const QString& text)
    {
        QLineEdit* e = edit(screen, field);
        ASSERT_NE(e, nullptr) << field;
        typeInto(e, text);
        key(Qt::Key_Return);
    }
};

} // namespace

TEST_F(DailyReportScreenTest, ANewReportTypedByKeysKeepsItsHeaderExpensesAndLegs)
{
    ListScreen* reports = list();
    ASSERT_NE(reports, nullptr);
    EXPECT_EQ(reports->objectName(), "TFrmrapportjournalier");
    EXPECT_EQ(reports->dataset().rowCount(), 1);

    bool ran = false;
    onNextActiveModal([&](QWidget* w) {
        auto* screen = qobject_cast<Tfrmrapportjournaliermaj*>(w);
        ASSERT_NE(screen, nullptr) << w->metaObject()->className();
        ASSERT_TRUE(screen->isModal());
        db::Dataset& report = screen->dataset();
        EXPECT_EQ(report.value("NUMERO").toInt(), 6);
        EXPECT_EQ(report.value("DATELE").toDate(), QDate::currentDate());

        // The truck gives a new report its index, its standard consumption and its trailer.
        enter(screen, "CAMION", QStringLiteral("111 tu 1000"));
        EXPECT_EQ(report.value("CAMION"), "111 TU 1000");
        EXPECT_EQ(report.value("INDEXPRECEDENT").toDouble(), 9000);
        EXPECT_EQ(report.value("CONSOMMATIONNORMALE").toDouble(), 30.5);
        EXPECT_EQ(report.value("REMORQUE"), "REM-1");
        enter(screen, "CHAUFFEUR", QStringLiteral("ch01"));
        EXPECT_EQ(report.value("NOMCHAUFFEUR"), "ALI BEN SALAH");
        EXPECT_EQ(report.value("CIN"), "01234567");
        EXPECT_EQ(report.value("TELEPHONE"), "98 000 111");
        enter(screen, "GASOILLITRE", QStringLiteral("45"));
        enter(screen, "INDEXKM", QStringLiteral("9300"));
        EXPECT_EQ(screen->consumptionLabel()->text(), "15");

        // Each expense stored with Enter on its amount; the total follows.
        screen->expensesGrid()->setFocus(Qt::TabFocusReason);
        line_keys::typeLine({"PEAGE", "12.5"});
        EXPECT_EQ(screen->expensesTotalLabel()->text(), "12.500");
        line_keys::typeLine({"REPAS", "7.25"});
        EXPECT_EQ(screen->expensesTotalLabel()->text(), "19.750");

        // A leg: a known client takes its name, a known itinerary its distance and time; Enter runs
        // along to the observations and stores it.
        screen->legsGrid()->setFocus(Qt::TabFocusReason);
        line_keys::typeLine({"DEPOT", "CLIENT", "1", "REM-2", "120", "2.5", "3", "RAS"});
        EXPECT_EQ(line_keys::currentField(screen->legsGrid()), "LIEUDEPART") << "a new leg follows";
        key(Qt::Key_F10);
        EXPECT_FALSE(screen->isVisible());
        ran = true;
    });
    QTest::mouseClick(button(reports, "Ajouter"), Qt::LeftButton);
    ASSERT_TRUE(ran);

    EXPECT_EQ(scalar("select camion from rapportjournalier where numero = 6"), "111 TU 1000");
    EXPECT_EQ(scalar("select indexprecedent from rapportjournalier where numero = 6").toDouble(), 9000);
    EXPECT_EQ(scalar("select consommationnormale from rapportjournalier where numero = 6").toDouble(), 30.5);
    EXPECT_EQ(scalar("select remorque from rapportjournalier where numero = 6"), "REM-1");
    EXPECT_EQ(scalar("select cin from rapportjournalier where numero = 6"), "01234567");
    EXPECT_EQ(scalar("select sum(montant) from depensecamion where numero = 6").toDouble(), 19.75);
    // The expenses carry the report's truck and date.
    EXPECT_EQ(scalar("select count(*) from depensecamion where numero = 6 and camion = '111 TU 1000' "
                     "and datele = (select datele from rapportjournalier where numero = 6)").toInt(), 2);
    EXPECT_EQ(scalar("select count(*) from rapportdetail where numero = 6").toInt(), 1) << "no empty leg kept";
    EXPECT_EQ(scalar("select identite from rapportdetail where numero = 6"), scalar("select identite from client where client = 1"));
    EXPECT_EQ(scalar("select tractageremnum from rapportdetail where numero = 6"), "REM-2");
    EXPECT_EQ(scalar("select kilometre from rapportdetail where numero = 6").toDouble(), 120);
    EXPECT_EQ(scalar("select iteneraire from rapportdetail where numero = 6"), "PORT DE RADES - SOUSSE");
    EXPECT_EQ(scalar("select kmnormal from rapportdetail where numero = 6").toDouble(), 120);
    EXPECT_EQ(scalar("select tempsnormal from rapportdetail where numero = 6").toDouble(), 2.5);
}

// A stored report opens modally; its consumption is empty while the index has not moved
// forward, shows as soon as it has, and empties again on an index typed backwards.
TEST_F(DailyReportScreenTest, AStoredReportIsEditedModallyWithItsConsumptionNeverStale)
{
    ListScreen* reports = list();
    ASSERT_NE(reports, nullptr);
    ASSERT_TRUE(reports->dataset().locate("NUMERO", 5));
    bool ran = false;
    onNextActiveModal([&](QWidget* w) {
        auto* screen = qobject_cast<Tfrmrapportjournaliermaj*>(w);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->isModal());
        EXPECT_EQ(screen->consumptionLabel()->text(), "");
        EXPECT_EQ(screen->expensesTotalLabel()->text(), "4.500");
        // Typed (Enter on the last figure would go on into the expenses, which stores the report).
        typeInto(edit(screen, "INDEXKM"), QStringLiteral("1200"));
        EXPECT_EQ(screen->consumptionLabel()->text(), "15");
        typeInto(edit(screen, "INDEXKM"), QStringLiteral("900"));
        EXPECT_EQ(screen->consumptionLabel()->text(), "") << "an index typed backwards shows no figure";
        // A stored report keeps its previous index when its truck changes.
        enter(screen, "CAMION", QStringLiteral("111 TU 1000"));
        EXPECT_EQ(screen->dataset().value("INDEXPRECEDENT").toDouble(), 1000);
        QTest::mouseClick(button(screen, "Fermer"), Qt::LeftButton);
        ran = true;
    });
    QTest::mouseClick(button(reports, "Modifier"), Qt::LeftButton);
    ASSERT_TRUE(ran);
    EXPECT_EQ(scalar("select indexkm from rapportjournalier where numero = 5").toDouble(), 1000) << "Fermer keeps nothing";
    EXPECT_EQ(scalar("select camion from rapportjournalier where numero = 5"), "222 TU 2000");
}

// "Visualiser" on the list and on the edit screen preview what is stored under the report's number.
TEST_F(DailyReportScreenTest, VisualiserPreviewsTheStoredReport)
{
    ListScreen* reports = list();
    ASSERT_NE(reports, nullptr);
    ASSERT_TRUE(reports->dataset().locate("NUMERO", 5));
    const auto previewed = [](QStringList* texts) {
        onNextModal([texts](QWidget* w) {
            auto* preview = qobject_cast<reports::PreviewDialog*>(w);
            ASSERT_NE(preview, nullptr) << w->metaObject()->className();
            const reports::PageModel& model = preview->model();
            for (const reports::Page& page : model.pages)
                for (const reports::PageBand& band : page.bands)
                    for (const reports::PageItem& item : band.items)
                        *texts << model.text(item);
            preview->reject();
        });
    };
    QStringList fromList;
    previewed(&fromList);
    QTest::mouseClick(button(reports, "Visualiser"), Qt::LeftButton);
    EXPECT_TRUE(fromList.contains("Rapport Journalier N°: 5")) << fromList.join('|').toStdString();
    EXPECT_TRUE(fromList.contains("222 TU 2000"));
    EXPECT_TRUE(fromList.contains("PEAGE"));

    QStringList fromScreen;
    bool ran = false;
    onNextActiveModal([&](QWidget* w) {
        previewed(&fromScreen);
        QTest::mouseClick(button(w, "Visualiser"), Qt::LeftButton);
        QTest::mouseClick(button(w, "Fermer"), Qt::LeftButton);
        ran = true;
    });
    QTest::mouseClick(button(reports, "Modifier"), Qt::LeftButton);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(fromScreen.contains("Rapport Journalier N°: 5")) << fromScreen.join('|').toStdString();

    reports->close();
    EXPECT_TRUE(frames().isEmpty());
}
