// Closing days: the period closed in one go and safe to repeat, the closed-day test on its own
// statement, and the closing screen opened from the ribbon.
#include "active_modal.h"
#include "closed_days.h"
#include "data_grid.h"
#include "date_range_dialog.h"
#include "handover.h"
#include "insurance_module.h"
#include "list_screen.h"
#include "main_window_fixture.h"
#include "screen_fixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

namespace {

struct ClosingTest : ScreenTest {
    QString days()
    {
        // Writes each cloture row as "day/month:flag:user", with '-' for a null, and joins them by
        // spaces in date order. For example, 28 February closed by AD gives "28/2:O:AD".
        return scalar("select list(d, ' ') from (select extract(day from datele) || '/' || extract(month from datele) || ':' "
                      "|| coalesce(cloture, '-') || ':' || coalesce(trim(utilisateur), '-') as d from cloture order by datele)")
            .toString();
    }
    // Reads the displayed text of one grid column, row by row, from the list's model.
    static QStringList shownColumn(ListScreen* list, int column)
    {
        QStringList out;
        QAbstractItemModel* model = list->grid()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, column).data().toString();
        return out;
    }
};

} // namespace

TEST_F(ClosingTest, APeriodIsClosedWholeAndClosingItAgainChangesNothing)
{
    // 1 March already has an open row by SB, so closing it must update that row rather than add
    // another.
    base.exec("insert into cloture (datele, cloture, utilisateur) values ('2026-03-01', 'N', 'SB')");
    db::Connection& c = module.connection();
    // 28 February to 1 March spans the month end and counts two days. The pre-existing row is
    // closed too and its user becomes AD.
    EXPECT_EQ(closePeriod(c, QDate(2026, 2, 28), QDate(2026, 3, 1), QStringLiteral("AD")), 2);
    EXPECT_EQ(days(), "28/2:O:AD 1/3:O:AD") << "a day already there is closed, by whom closed it";
    // A second run over the same period still reports 2 but adds no duplicate rows.
    EXPECT_EQ(closePeriod(c, QDate(2026, 2, 28), QDate(2026, 3, 1), QStringLiteral("AD")), 2);
    EXPECT_EQ(days(), "28/2:O:AD 1/3:O:AD");
    // A start after the end gives 0 and leaves the table as it was.
    EXPECT_EQ(closePeriod(c, QDate(2026, 3, 5), QDate(2026, 3, 4), QStringLiteral("AD")), 0);
    EXPECT_EQ(days(), "28/2:O:AD 1/3:O:AD") << "a period that ends before it starts closes nothing";
}

TEST_F(ClosingTest, ADayIsClosedOnlyWhenItsRowHoldsO)
{
    base.exec("insert into cloture (datele, cloture) values ('2026-03-02', 'O')");
    base.exec("insert into cloture (datele, cloture) values ('2026-03-03', 'N')");
    base.exec("insert into cloture (datele, cloture) values ('2026-03-04', null)");
    base.exec("insert into cloture (datele, cloture) values ('2026-03-05', 'o')");
    // Only the exact 'O' closes a day. 'N', null, lowercase 'o', a date with no row (6 March) and
    // an invalid QDate are all open.
    const std::pair<QDate, bool> cases[] = {
        {{2026, 3, 2}, true}, {{2026, 3, 3}, false}, {{2026, 3, 4}, false},
        {{2026, 3, 5}, false}, {{2026, 3, 6}, false}, {{}, false},
    };
    for (const auto& [day, closed] : cases)
        EXPECT_EQ(isClosedDay(module.connection(), day), closed) << day.toString(Qt::ISODate).toStdString();
    EXPECT_FALSE(ds("icloture").isOpen()) << "the closing screen's dataset is never read for it";
}

TEST_F(ClosingTest, TheScreenClosesAPeriodAndEditsADayAndShowsOuiOrNon)
{
    registerInsuranceScreens();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    showActive(&main.window()); // keys go to the window that has the focus
    auto* list = main.openScreen<ListScreen>("Clôture");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "TFRMCLOTURE");
    EXPECT_EQ(list->windowTitle(), "FRMCLOTURE");
    // Closes the same period twice through the date dialog; the grid must still show just two
    // rows.
    for (int twice = 0; twice < 2; ++twice) {
        onNextActiveModal([](QWidget* w) {
            auto* dates = qobject_cast<TFrmSelDateDuAu*>(w);
            ASSERT_NE(dates, nullptr);
            dates->duEdit()->setDate(QDate(2026, 2, 28));
            dates->auEdit()->setDate(QDate(2026, 3, 1));
            dates->accept();
        });
        QTest::mouseClick(list->findChild<QPushButton*>("Clôture Période"), Qt::LeftButton);
    }
    EXPECT_EQ(shownColumn(list, 1), QStringList({"Oui", "Oui"}));
    EXPECT_EQ(days(), "28/2:O:AD 1/3:O:AD");

    // Unticking a day opens it again; the user who changed it is recorded.
    ASSERT_TRUE(list->dataset().locate("CLOTURE", "O"));
    onNextActiveModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "CLôture");
        auto* closed = w->findChild<QCheckBox*>("CLOTURE");
        ASSERT_NE(closed, nullptr);
        EXPECT_EQ(closed->text(), "Clôturée Oui/Non");
        EXPECT_TRUE(closed->isChecked());
        closed->setFocus();
        // Space toggles the focused check box off, and F10 saves the dialog.
        key(Qt::Key_Space);
        key(Qt::Key_F10);
    });
    QTest::mouseClick(list->findChild<QPushButton*>("Modifier"), Qt::LeftButton);
    EXPECT_EQ(shownColumn(list, 1), QStringList({"Non", "Oui"}));
    // The next new day should record SB as the user who closed it.
    handOver().currentUser = QStringLiteral("SB");
    onNextActiveModal([](QWidget* w) {
        auto* day = w->findChild<QDateEdit*>("DATELE");
        ASSERT_NE(day, nullptr);
        day->setDate(QDate(2026, 3, 9));
        // Clicking ticks the box, so the new 9 March row is stored closed.
        w->findChild<QCheckBox*>("CLOTURE")->click();
        key(Qt::Key_F10);
    });
    QTest::mouseClick(list->addRowButton(), Qt::LeftButton);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    // 28 February is reopened and keeps AD, 1 March is untouched, and 9 March is added closed by
    // SB.
    EXPECT_EQ(days(), "28/2:N:AD 1/3:O:AD 9/3:O:SB");
    EXPECT_TRUE(isClosedDay(module.connection(), QDate(2026, 3, 9)));
    EXPECT_FALSE(isClosedDay(module.connection(), QDate(2026, 2, 28)));
}
