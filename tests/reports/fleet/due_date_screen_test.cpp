// "Etat Global des Echéances" of the fleet reports menu, in the carrier's main window: the period
// asked, then the preview of the trucks due in it.
#include "date_range_dialog.h"
#include "db/statement.h"
#include "due_date_reports.h"
#include "fleet_reports.h"
#include "frm_main.h"
#include "main_window_fixture.h"
#include "preview_dialog.h"
#include "screen_fixture.h"
#include "truck_select.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

// Fixture over the carrier demonstration: CapturedErrors collects error messages checked at the
// end, and the TDataservice on the base's path lives for the whole test.
struct DueDateScreenTest : ::testing::Test {
    TestDatabase base{TestDatabase::Content::DemoTransport};
    CapturedErrors errors;
    TDataservice module{base.path(), nullptr};
};

// Returns the first action of the menu whose text equals the caption exactly, or nullptr, which
// the callers assert against.
QAction* entry(QMenu* menu, const QString& caption)
{
    for (QAction* a : menu->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

} // namespace

TEST_F(DueDateScreenTest, TheFleetReportsMenuAsksThePeriodAndPreviewsTheTrucksDueInIt)
{
    // Registration comes before the main window is built and the menu action is triggered.
    fleet::registerFleetReports();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    QAction* report = entry(main.window().fleetReports(), QStringLiteral("Etat Global des Echéances"));
    ASSERT_NE(report, nullptr);

    QStringList listed;
    QString title;
    // trigger() blocks inside each modal dialog, so the handler for the date dialog is armed
    // before it, and the preview's handler is armed inside it before accept() opens the preview.
    onNextModal([&](QWidget* w) {
        auto* dates = qobject_cast<TFrmSelDateDuAu*>(w);
        ASSERT_NE(dates, nullptr) << w->metaObject()->className();
        dates->duEdit()->setDate(QDate(2026, 3, 1));
        dates->auEdit()->setDate(QDate(2026, 3, 31));
        onNextModal([&](QWidget* w) {
            auto* preview = qobject_cast<reports::PreviewDialog*>(w);
            ASSERT_NE(preview, nullptr) << w->metaObject()->className();
            const reports::PageModel& model = preview->model();
            title = preview->windowTitle();
            // The first item of each non-empty detail band is taken as the row's registration,
            // collected in printed order.
            for (const reports::Page& page : model.pages)
                for (const reports::PageBand& band : page.bands)
                    if (band.kind == reports::BandKind::Detail && !band.items.empty())
                        listed << model.text(band.items.front());
            // Rejecting the preview ends its modal loop so trigger() can return.
            preview->reject();
        });
        dates->accept();
    });
    report->trigger();

    EXPECT_EQ(title, "Etat des Echéances Camions");
    // Ordered by matricule and compared as lists, so the preview must print the trucks in
    // registration order.
    QStringList due;
    db::Statement st(base.connection(), "select matricule from camion where dateassurance between '2026-03-01' and "
                                        "'2026-03-31' or datevisite between '2026-03-01' and '2026-03-31' or "
                                        "echeancetaxe between '2026-03-01' and '2026-03-31' or visitemateriel between "
                                        "'2026-03-01' and '2026-03-31' or echeancecarte between '2026-03-01' and "
                                        "'2026-03-31' order by matricule");
    st.open();
    while (st.next())
        due << st.value(0).toString();
    EXPECT_EQ(listed, due);
    // Pins the demonstration's count, so an empty preview and an empty query cannot agree.
    EXPECT_EQ(due.size(), 3);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();

    // Cancelled, the period shows no report.
    onNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    report->trigger();
    EXPECT_TRUE(main.frames().isEmpty());
}

// "Rapport des Dépenses/Camion" asks the truck and the period in the truck picker, and previews
// that truck's records only.
TEST_F(DueDateScreenTest, OneTrucksExpensesAskTheTruckAndThePeriodInThePicker)
{
    fleet::registerFleetReports();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    QAction* report = entry(main.window().fleetReports(), QStringLiteral("Rapport des Dépenses/Camion"));
    ASSERT_NE(report, nullptr);

    QString header;
    int records = 0;
    // The truck picker carries its own date box; the period is set there and the list is filtered
    // by typing into the focused filter box.
    onNextModal([&](QWidget* w) {
        auto* picker = qobject_cast<TfrmcamionSelect*>(w);
        ASSERT_NE(picker, nullptr) << w->metaObject()->className();
        ASSERT_TRUE(picker->dateBox()->isVisible());
        picker->dateBox()->duEdit()->setDate(QDate(2026, 2, 1));
        picker->dateBox()->auEdit()->setDate(QDate(2026, 3, 31));
        picker->filterBox()->setFocus();
        type("8452");
        picker->grid()->setFocus();
        // Armed before the Return key press below, which chooses the filtered truck and opens the
        // preview modally.
        onNextModal([&](QWidget* w) {
            auto* preview = qobject_cast<reports::PreviewDialog*>(w);
            ASSERT_NE(preview, nullptr) << w->metaObject()->className();
            const reports::PageModel& model = preview->model();
            for (const reports::Page& page : model.pages)
                for (const reports::PageBand& band : page.bands) {
                    // Each non-empty detail band counts as one record; the text of every other
                    // band is gathered as the header.
                    if (band.kind == reports::BandKind::Detail && !band.items.empty())
                        ++records;
                    else
                        for (const auto& item : band.items)
                            header += model.text(item) + QLatin1Char(' ');
                }
            preview->reject();
        });
        QTest::keyClick(picker->grid(), Qt::Key_Return);
    });
    report->trigger();

    EXPECT_TRUE(header.contains(QStringLiteral("Camion:")) && header.contains(QStringLiteral("8452 TU 201")))
        << header.toStdString();
    // The preview must show one detail band per maintenance record of that truck in the period:
    // more than zero, and exactly the count.
    db::Statement st(base.connection(), "select count(*) from entretien where camion = '8452 TU 201' and datele "
                                        "between '2026-02-01' and '2026-03-31'");
    st.open();
    st.next();
    EXPECT_GT(records, 0);
    EXPECT_EQ(records, st.value(0).toInt());
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}
