// The agenda and the directory opened from the ribbon of the main window and driven by keys over
// the demonstration database.
#include "agenda_edit.h"
#include "agenda_screen.h"
#include "areas.h"
#include "data_grid.h"
#include "date_range_dialog.h"
#include "preview_dialog.h"
#include "db/statement.h"
#include "directory_screen.h"
#include "line_grid.h"
#include "main_window_fixture.h"
#include "screen_fixture.h"
#include "select_screen.h"
#include "title_search.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

// Keys typed on a screen of the frame go to the main window's focus.
void activate(LoggedInMainWindow& main)
{
    // Waiting until the window is active keeps a test's first key from arriving before the focus
    // has moved there.
    main.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main.window()));
}

// Down through an editable list until it shows the entry (a key per entry, as a user would).
void chooseByKeys(QComboBox* box, const QString& entry)
{
    box->setFocus(Qt::TabFocusReason);
    // Presses Down while the entry lies further on and Up once the current one is at or past it;
    // for example, index 0 with the entry at 3 takes three Down keys. The count bounds the loop,
    // so an absent entry, whose findText is -1, gets only Up keys and ends in the failed check
    // below.
    for (int i = 0; i < box->count() && box->currentText() != entry; ++i)
        key(box->currentIndex() >= box->findText(entry) ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_EQ(box->currentText(), entry);
}

// Sets up two tasks on 10 March 2026, number 7 at 9:15 and number 8 at 8:00, in an agenda emptied
// of the demonstration's rows, with REUNION and APPEL added to the types. The screen is opened
// from the ribbon by its title and shows that day.
struct AgendaScreenTest : ScreenTest {
    void SetUp() override
    {
        registerAreas();
        base.exec("delete from agenda");
        base.exec("insert into typeagenda (typeagenda) values ('REUNION')");
        base.exec("insert into typeagenda (typeagenda) values ('APPEL')");
        base.exec("insert into agenda (numero, datele, heure, nature, urgence, objet) "
                  "values (7, '2026-03-10', 9.15, 'APPEL', 'Urgent', 'Appeler la banque')");
        base.exec("insert into agenda (numero, datele, heure, nature, urgence, objet) "
                  "values (8, '2026-03-10', 8.00, 'REUNION', 'Ordinaire', 'Réunion d''équipe')");
        ASSERT_TRUE(main.loggedIn());
        agenda = main.openScreen<TFrmAGENDA>("Agenda");
        ASSERT_NE(agenda, nullptr);
        activate(main);
        agenda->showDay(QDate(2026, 3, 10));
    }

    int count(const QString& where) { return scalar("select count(*) from agenda where " + where).toInt(); }
    QStringList listed() const
    {
        QStringList objects;
        // Reads from the screen's dataset in its row order, rather than from the grid's cells.
        db::Dataset& t = agenda->tasks();
        for (int row = 0; row < t.rowCount(); ++row)
            objects << t.value(row, t.field("OBJET").index()).toString();
        return objects;
    }
    void selectTask(int number)
    {
        ASSERT_TRUE(agenda->tasks().locate("NUMERO", number));
        // The grid is moved onto the located row so Modifier and Supprimer act on this task.
        agenda->grid()->showCurrentRow();
    }

    LoggedInMainWindow main;
    TFrmAGENDA* agenda = nullptr;
};

} // namespace

TEST_F(AgendaScreenTest, ADayListsItsTasksByHourAndANewTaskIsNumberedAfterAllAndStoredAtOnce)
{
    // Task 8 at 8:00 lists before task 7 at 9:15 although it was inserted after, and column 1
    // shows the hour as text.
    EXPECT_EQ(agenda->monthLabel()->text(), "3");
    EXPECT_EQ(agenda->yearLabel()->text(), "2026");
    EXPECT_EQ(listed(), (QStringList{"Réunion d'équipe", "Appeler la banque"}));
    EXPECT_EQ(agenda->grid()->model()->data(agenda->grid()->model()->index(0, 1)).toString(), "08:00");

    // The handler is set before the click because the dialog runs modally and the click returns
    // only after the dialog closes.
    onNextModal([&](QWidget* w) {
        auto* edit = qobject_cast<TFrmagendamaj*>(w);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->windowTitle(), "Mise à Jour Agenda");
        EXPECT_FALSE(edit->reportDateEdit()->isVisible());
        typeInto(edit->hourEdit(), "14:75");
        // With "14:75", F10 must leave the dialog open and log one error naming that text, which
        // is checked after the click.
        key(Qt::Key_F10); // refused: the minutes
        EXPECT_TRUE(edit->isVisible());
        typeInto(edit->hourEdit(), "14:30");
        // A type known in another case raises no picker and is stored as typed, "reunion" rather
        // than "REUNION".
        typeInto(edit->findChild<QLineEdit*>("NATURE"), "reunion"); // a known type in another case
        key(Qt::Key_Return);
        edit->findChild<QTextEdit*>()->setFocus();
        type("Preparer le devis");
        key(Qt::Key_F10);
        if (edit->isVisible()) {
            ADD_FAILURE() << "still open: " << errors.messages.join('\n').toStdString();
            edit->reject();
        }
    });
    QTest::mouseClick(button(agenda, "Ajouter"), Qt::LeftButton);
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_TRUE(errors.messages.first().contains("14:75")) << errors.messages.first().toStdString();
    // Task 9 follows the highest number, 8. Reading the table right after the click shows the task
    // was stored as the dialog closed.
    EXPECT_EQ(scalar("select nature from agenda where numero = 9").toString(), "reunion");
    EXPECT_DOUBLE_EQ(scalar("select heure from agenda where numero = 9").toDouble(), 14.30);
    EXPECT_EQ(scalar("select datele from agenda where numero = 9").toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(scalar("select objet from agenda where numero = 9").toString(), "Preparer le devis");
    EXPECT_EQ(listed().last(), "Preparer le devis");
}

// A type not known opens the types' list filtered by what was typed; the row chosen is copied.
TEST_F(AgendaScreenTest, AnUnknownTypeIsPickedFromTheTypesListFilteredByWhatWasTyped)
{
    selectTask(8);
    QStringList listed;
    onNextModal([&](QWidget* w) {
        auto* edit = qobject_cast<TFrmagendamaj*>(w);
        // The picker's handler is set inside the first handler, before the Return that opens the
        // picker from the edit dialog.
        onNextModal([&](QWidget* p) {
            auto* picker = qobject_cast<SelectScreen*>(p);
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(picker->windowTitle(), "Type Agenda");
            // The picker opens with the typed "APP" in its search box, and its rows, gathered here
            // for the check below, must hold only APPEL.
            EXPECT_EQ(picker->box(0)->text(), "APP");
            for (int row = 0; row < picker->dataset().rowCount(); ++row)
                listed << picker->dataset().value(row, 0).toString();
            picker->grid()->setFocus();
            // Return on the picker's grid takes its current row, which fills NATURE with APPEL.
            key(Qt::Key_Return);
        });
        typeInto(edit->findChild<QLineEdit*>("NATURE"), "APP");
        key(Qt::Key_Return);
        EXPECT_EQ(edit->findChild<QLineEdit*>("NATURE")->text(), "APPEL");
        // The edit dialog is made active again so that F10 goes to it.
        edit->activateWindow(); // back from the picker
        EXPECT_TRUE(QTest::qWaitForWindowActive(edit));
        key(Qt::Key_F10);
        if (edit->isVisible())
            edit->reject();
    });
    QTest::mouseClick(button(agenda, "Modifier"), Qt::LeftButton);
    EXPECT_EQ(listed, QStringList{"APPEL"});
    EXPECT_EQ(scalar("select nature from agenda where numero = 8").toString(), "APPEL");
}

// Postponing makes one pending copy on the new day; re-opening the postponed task makes none.
TEST_F(AgendaScreenTest, APostponedTaskIsCopiedOnceAndOnlyWithItsNewDay)
{
    selectTask(7);
    onNextModal([&](QWidget* w) {
        auto* edit = qobject_cast<TFrmagendamaj*>(w);
        auto* state = edit->findChild<QComboBox*>("SATISFAIT");
        ASSERT_NE(state, nullptr);
        chooseByKeys(state, "Reportée");
        EXPECT_TRUE(edit->reportDateEdit()->isVisible());
        key(Qt::Key_F10); // no "Date Report": refused before anything is stored
        EXPECT_TRUE(edit->isVisible());
        edit->reportDateEdit()->setFocus();
        edit->reportDateEdit()->setDate(QDate(2026, 3, 20));
        key(Qt::Key_F10);
        if (edit->isVisible()) {
            ADD_FAILURE() << "still open: " << errors.messages.join('\n').toStdString();
            edit->reject();
        }
    });
    QTest::mouseClick(button(agenda, "Modifier"), Qt::LeftButton);
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_TRUE(errors.messages.first().contains("Date Report"));
    EXPECT_EQ(count("objet = 'Appeler la banque'"), 2);
    EXPECT_EQ(scalar("select satisfait from agenda where numero = 7").toString(), "Reportée");
    // The copy, number 9, takes the new day and keeps the hour, urgency and nature but has no
    // state, while task 7 keeps "Reportée".
    EXPECT_EQ(count("numero = 9 and datele = '2026-03-20' and satisfait is null and heure = 9.15 "
                    "and urgence = 'Urgent' and nature = 'APPEL'"),
              1);

    selectTask(7);
    onNextModal([&](QWidget* w) {
        auto* edit = qobject_cast<TFrmagendamaj*>(w);
        // Re-opened while already "Reportée", the task hides the report date, and saving it adds
        // no third row.
        EXPECT_FALSE(edit->reportDateEdit()->isVisible());
        key(Qt::Key_F10);
    });
    QTest::mouseClick(button(agenda, "Modifier"), Qt::LeftButton);
    EXPECT_EQ(count("objet = 'Appeler la banque'"), 2);
}

TEST_F(AgendaScreenTest, TheFilterHoldsAcrossDaysAndAnInvertedPeriodKeepsTheList)
{
    // Tasks 20 and 21 on 11 March differ only in urgency, so the filter decides which one shows.
    base.exec("insert into agenda (numero, datele, heure, urgence, objet) values (20, '2026-03-11', 10, 'Urgent', 'B')");
    base.exec("insert into agenda (numero, datele, heure, urgence, objet) values (21, '2026-03-11', 11, 'Ordinaire', 'C')");
    chooseByKeys(agenda->filterBox(), "Urgent");
    EXPECT_EQ(listed(), (QStringList{"Appeler la banque"}));
    // Picking a day in the calendar moves the period's start and reloads the list with the filter
    // kept.
    agenda->calendar()->setSelectedDate(QDate(2026, 3, 11));
    EXPECT_EQ(agenda->duEdit()->date(), QDate(2026, 3, 11));
    EXPECT_EQ(agenda->filterBox()->currentText(), "Urgent");
    EXPECT_EQ(listed(), (QStringList{"B"}));

    agenda->duEdit()->setFocus();
    // With the start after the end, Return gives one error and the previous list stays.
    agenda->duEdit()->setDate(QDate(2026, 3, 12));
    key(Qt::Key_Return);
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_TRUE(errors.messages.first().contains("précède")) << errors.messages.first().toStdString();
    EXPECT_EQ(listed(), (QStringList{"B"}));

    agenda->filterBox()->setCurrentText("Toutes");
    agenda->duEdit()->setDate(QDate(2026, 3, 1));
    agenda->auEdit()->setDate(QDate(2026, 3, 31));
    // The whole month, unfiltered, lists by day then hour: both tasks of the 10th, then B at 10
    // and C at 11 on the 11th.
    agenda->showRange();
    EXPECT_EQ(listed(), (QStringList{"Réunion d'équipe", "Appeler la banque", "B", "C"}));
}

TEST_F(AgendaScreenTest, TheMonthButtonsCrossTheYearAndDeleteAsksFirst)
{
    agenda->showDay(QDate(2009, 12, 5));
    // From December 2009 the next month is January 2010, and the day of the month is kept as 5.
    QTest::mouseClick(button(agenda, "Mois Suivant"), Qt::LeftButton);
    EXPECT_EQ(agenda->monthLabel()->text(), "1");
    EXPECT_EQ(agenda->yearLabel()->text(), "2010");
    EXPECT_EQ(agenda->duEdit()->date(), QDate(2010, 1, 5));
    QTest::mouseClick(button(agenda, "Mois Precédent"), Qt::LeftButton);
    EXPECT_EQ(agenda->monthLabel()->text(), "12");
    EXPECT_EQ(agenda->yearLabel()->text(), "2009");

    agenda->showDay(QDate(2026, 3, 10));
    selectTask(8);
    // Declining the question leaves task 8 in the database. Accepting it deletes the row and drops
    // it from the list.
    answerNextQuestion(false);
    QTest::mouseClick(button(agenda, "Supprimer"), Qt::LeftButton);
    EXPECT_EQ(count("numero = 8"), 1);
    selectTask(8);
    answerNextQuestion(true);
    QTest::mouseClick(button(agenda, "Supprimer"), Qt::LeftButton);
    EXPECT_EQ(count("numero = 8"), 0);
    EXPECT_EQ(listed(), (QStringList{"Appeler la banque"}));
}

// The report menu asks the period, then previews the list; cancelling the period shows nothing.
TEST_F(AgendaScreenTest, TheReportMenuAsksThePeriodThenPreviewsTheList)
{
    QAction* global = agenda->reportMenu()->actions().value(0);
    QAction* pending = agenda->reportMenu()->actions().value(1);
    // Checking only the second action is enough, since a non-null value(1) means value(0) exists
    // too.
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(global->text(), "Etat Global des Tâches");
    EXPECT_EQ(pending->text(), "Etat des Tâches en Instance");

    // Rejecting the period dialog ends the action, and the next handlers are set only afterwards.
    onNextModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    pending->trigger();

    QString title;
    onNextModal([&](QWidget* w) {
        auto* dates = qobject_cast<TFrmSelDateDuAu*>(w);
        ASSERT_NE(dates, nullptr);
        dates->duEdit()->setDate(QDate(2026, 3, 1));
        dates->auEdit()->setDate(QDate(2026, 3, 31));
        // The preview's handler is set before accept, since the preview opens once the period
        // dialog has closed.
        onNextModal([&](QWidget* preview) {
            auto* p = qobject_cast<reports::PreviewDialog*>(preview);
            ASSERT_NE(p, nullptr);
            // "shown" is recorded only when the preview holds at least one page.
            title = p->model().pageCount() > 0 ? QString("shown") : QString();
            p->reject();
        });
        dates->accept();
    });
    pending->trigger();
    EXPECT_EQ(title, "shown");
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

TEST(DirectoryScreen, SearchesAscendAndTheGridAddsRowsWithEnterAndDropsAnEmptyOneWithUp)
{
    TestDatabase base{TestDatabase::Content::Demo};
    base.exec("insert into repertoiretelephone (numero, nomprenom) values ('0698', 'ZED')");
    base.exec("insert into repertoiretelephone (numero, nomprenom) values ('0612', 'ALI')");
    base.exec("insert into repertoiretelephone (numero, nomprenom) values ('7100', 'BOB')");
    CapturedErrors errors;
    // A module over the same database file, whose connection reads back below what the screen
    // stored.
    TDataservice module(base.path(), nullptr);
    registerAreas();
    LoggedInMainWindow main;
    auto* directory = main.openScreen<TFrmrepertoire>("Répertoire Téléphonique");
    ASSERT_NE(directory, nullptr);
    activate(main);
    EXPECT_EQ(directory->windowTitle(), "Repertoire Téléphonique");
    EXPECT_EQ(directory->searchLabel()->text(), "Numéro");
    directory->searchBox()->setFocus();
    // Typing in the search box filters on its column, "Numéro". The two 06 numbers come back
    // ascending, 0612 before 0698, though they were inserted the other way round, and 7100 is left
    // out.
    type("06");
    db::Dataset& rows = directory->contacts();
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, 0).toString(), "0612");
    EXPECT_EQ(rows.value(1, 0).toString(), "0698");

    directory->searchBox()->clear();
    type("");
    // Clicking the second title makes "Nom Prénom" the search column and sorts by it, so ALI comes
    // first.
    directory->titleSearch()->titleClick(1); // "Nom Prénom"
    EXPECT_EQ(directory->searchLabel()->text(), "Nom Prénom");
    EXPECT_EQ(rows.value(0, 1).toString(), "ALI");

    directory->grid()->setFocus();
    // addLine starts a row in the number column, and each Return below moves to the next column
    // before its text is typed.
    directory->grid()->addLine();
    type("0555");
    for (const char* text : {"SALAH", "CLIENT", "ACME", "s@acme.tn", "salah.acme"}) {
        key(Qt::Key_Return);
        type(QString::fromUtf8(text));
    }
    key(Qt::Key_Return); // on "MSN/SKYPE": stored, a new empty row begins
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    QVariant stored;
    {
        // Read back through the module's connection rather than the screen's dataset, so the row
        // is known to be in the table.
        db::Statement st(module.connection(), "select msnskype from repertoiretelephone where numero = '0555'");
        st.open();
        if (st.next())
            stored = st.value(0);
    }
    EXPECT_EQ(stored.toString(), "salah.acme");
    EXPECT_EQ(rows.state(), db::Dataset::State::Insert);
    key(Qt::Key_Up); // the empty row goes
    EXPECT_EQ(rows.state(), db::Dataset::State::Browse);
    EXPECT_EQ(rows.rowCount(), 6); // the demonstration's two, the three above and the new one
}
