// The script panel, opened from the ribbon by a user with « Paramètres »: one statement at a time,
// a select's rows shown, any other statement committed.
#include "areas.h"
#include "data_grid.h"
#include "main_window_fixture.h"
#include "screen_fixture.h"
#include "script_panel.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

TEST(ScriptRules, OneStatementAtATime)
{
    // scriptProblem returns an empty text for a single statement. A semicolon inside quotes, a
    // trailing semicolon and a trailing comment do not count as a second statement. Two
    // statements, or blank text, give a problem.
    EXPECT_TRUE(scriptProblem("select * from client").isEmpty());
    EXPECT_TRUE(scriptProblem("  update client set ville = 'a;b';  ").isEmpty());
    EXPECT_TRUE(scriptProblem("delete from agenda; -- tout\n").isEmpty());
    EXPECT_FALSE(scriptProblem("delete from agenda; delete from client").isEmpty());
    EXPECT_FALSE(scriptProblem("  ").isEmpty());
    // isSelectScript skips leading whitespace and ignores case. An update on a table whose name
    // begins with "selection" is still not a select.
    EXPECT_TRUE(isSelectScript("\n SELECT 1 from rdb$database"));
    EXPECT_FALSE(isSelectScript("update selection set x = 1"));
}

namespace {

// SetUp opens the panel with the ribbon's "Exécuter Script" button and checks that it shows, then
// reactivates the main window so typed keys reach the editor.
struct ScriptPanelTest : ScreenTest {
    void SetUp() override
    {
        registerAreas();
        ASSERT_TRUE(main.loggedIn());
        QTest::mouseClick(main.window().button("Exécuter Script"), Qt::LeftButton);
        panel = qobject_cast<ScriptPanel*>(main.window().scriptPanel());
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->isVisible());
        main.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main.window()));
    }
    // Types the script and runs it; what the message box said, empty when none came.
    QString run(const QString& script)
    {
        main.window().activateWindow(); // back from the last message box
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main.window()));
        panel->editor()->clear();
        panel->editor()->setFocus();
        type(script);
        QString said;
        // A message box is awaited only when no error has been reported yet and the script passes
        // scriptProblem. A refused script therefore leaves `said` empty, and its error lands in
        // errors.messages.
        if (errors.messages.isEmpty() && scriptProblem(script).isEmpty())
            onNextModal([&](QWidget* w) {
                // Any modal that is not a message box is left alone.
                if (auto* box = qobject_cast<QMessageBox*>(w)) {
                    said = box->text();
                    box->accept();
                }
            });
        QTest::mouseClick(panel->runButton(), Qt::LeftButton);
        return said;
    }
    LoggedInMainWindow main;
    ScriptPanel* panel = nullptr;
};

} // namespace

TEST_F(ScriptPanelTest, ASelectShowsItsRowsAndAnUpdateIsCommitted)
{
    const int clients = scalar("select count(*) from client").toInt();
    // For a select, the message counts the rows returned, the same number as the table's count.
    EXPECT_EQ(run("select client, identite from client order by client"),
              QString("Sql Exécuté (%1 lignes)").arg(clients));
    ASSERT_NE(panel->rowsGrid(), nullptr);
    EXPECT_EQ(panel->rowsGrid()->model()->rowCount(), clients);
    EXPECT_EQ(panel->rowsGrid()->model()->headerData(1, Qt::Horizontal).toString(), "IDENTITE");

    // For an update, the message counts the rows changed: one here, for client 1.
    EXPECT_EQ(run("update client set ville = 'KAIROUAN' where client = 1"), "Sql Exécuté (1 lignes)");
    EXPECT_EQ(scalar("select ville from client where client = 1").toString(), "KAIROUAN");

    // Two statements are refused before anything runs. The error names "2 instructions", and the
    // city keeps the value the previous update gave it.
    run("update client set ville = 'X'; delete from agenda");
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_TRUE(errors.messages.first().contains("2 instructions"));
    EXPECT_EQ(scalar("select ville from client where client = 1").toString(), "KAIROUAN");

    QTest::mouseClick(panel->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
}
