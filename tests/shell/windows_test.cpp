// The main window's child windows as an office meets them: searching a list at once, a list that
// reads again when it comes back, the "Fenêtre" menu, one window per screen, French calendars.
#include "application.h"
#include "areas.h"
#include "data_grid.h"
#include "dataservice.h"
#include "frm_main.h"
#include "frm_mot_passe_user.h"
#include "handover.h"
#include "list_screen.h"
#include "main_window_session.h"
#include "ribbon.h"
#include "screen_driver.h"
#include "select_screen.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

struct WindowsTest : MainWindowSession {
    void SetUp() override { registerAreas(); }
    // Fixture rows go in first; then the program starts and the administrator logs in.
    void start()
    {
        logIn();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The "Fenêtre" menu's entries as it shows them when opened.
    QList<QAction*> windowMenu()
    {
        QMenu* menu = window->MenuFenetre;
        emit menu->aboutToShow();
        return menu->actions();
    }
    QAction* windowEntry(const QString& text)
    {
        for (QAction* a : windowMenu())
            if (QString(a->text()).remove(u'&') == text || a->text().endsWith(u' ' + text))
                return a;
        ADD_FAILURE() << "no entry " << text.toStdString() << " in the Fenêtre menu";
        return nullptr;
    }
    // A click on the arrow of a date field: its calendar pops up.
    static QCalendarWidget* popUp(QDateEdit* date)
    {
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 6, date->height() / 2));
        QCalendarWidget* calendar = date->calendarWidget();
        EXPECT_TRUE(QTest::qWaitFor([&] { return calendar->isVisible(); }, 2000)) << "the calendar pops up";
        return calendar;
    }
    // Typing as a keyboard would, accented letters included.
    static void typeText(QWidget* target, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &release);
        }
    }
    static QStringList column(db::Dataset& ds, const char* field)
    {
        QStringList out;
        for (int r = 0; r < ds.rowCount(); ++r)
            out << ds.value(r, ds.field(field).index()).toString();
        return out;
    }
};

} // namespace

// Users type without accents and in any case; the list searches its default column before any
// title is clicked, and says which.
TEST_F(WindowsTest, ListsAndPickersSearchTheirDefaultColumnAtOnceIgnoringCaseAndAccents)
{
    demo.base.exec(QStringLiteral("insert into client (client, identite) values (31, 'SOCIÉTÉ DES ÉTUDES')"));
    demo.base.exec(QStringLiteral("insert into client (client, identite) values (32, 'Société Générale d''Études')"));
    demo.base.exec(QStringLiteral("insert into client (client, identite) values (33, 'SOTUVER')"));
    start();
    auto* clients = qobject_cast<ListScreen*>(open("Clients"));
    ASSERT_NE(clients, nullptr);
    EXPECT_EQ(clients->searchLabel()->text(), QStringLiteral("Identité"));
    EXPECT_EQ(clients->grid()->highlightedColumn(), 1);
    db::Dataset& rows = clients->dataset();
    const struct {
        const char* typed;
        QStringList found;
    } cases[] = {
        {"societe", {"Société Générale d'Études", "SOCIÉTÉ DES ÉTUDES"}},
        {"SOCIETE DES", {"SOCIÉTÉ DES ÉTUDES"}},
        {"société g", {"Société Générale d'Études"}},
        {"sot", {"SOTUVER"}},
        {"50%", {}},
    };
    for (const auto& c : cases) {
        clients->searchBox()->clear();
        clients->searchBox()->setFocus();
        typeText(clients->searchBox(), QString::fromUtf8(c.typed));
        EXPECT_EQ(column(rows, "IDENTITE"), c.found) << c.typed;
    }

    // The services catalogue searches its code before any title is clicked.
    QString codes;
    onModal<SelectScreen>([&](SelectScreen* picker) {
        EXPECT_EQ(picker->searchLabel()->text(), "Code Service");
        picker->searchBox()->setFocus();
        QTest::keyClicks(picker->searchBox(), "zzz");
        codes = QString::number(picker->dataset().rowCount());
        picker->reject();
    });
    open(QStringLiteral("Services à Rendre aux Clients"));
    EXPECT_EQ(codes, "0") << "no service code starts with ZZZ";
}

// Another workstation (or another window) changes a row while the list is behind: it reads again
// when it comes forward, on the same row.
TEST_F(WindowsTest, AListReadsAgainWhenItBecomesActiveStayingOnItsRow)
{
    start();
    auto* clients = qobject_cast<ListScreen*>(open("Clients"));
    ASSERT_NE(clients, nullptr);
    db::Dataset& rows = clients->dataset();
    rows.setCurrentRow(2);
    const QVariant code = rows.value("CLIENT");
    open("Fournisseurs");
    demo.base.exec(QStringLiteral("update client set identite = 'RENOMMÉ AILLEURS' where client = %1").arg(code.toInt()));
    EXPECT_NE(rows.value("IDENTITE").toString(), "RENOMMÉ AILLEURS") << "a list behind keeps what it read";

    windowEntry(QStringLiteral("Clients"))->trigger();
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), clients);
    EXPECT_EQ(rows.value("CLIENT"), code) << "the same row stays current";
    EXPECT_EQ(rows.value("IDENTITE").toString(), "RENOMMÉ AILLEURS");
}

// Opening a list reads it once: becoming the active window as it opens is not coming back.
TEST_F(WindowsTest, AListOpeningReadsItsRowsOnce)
{
    start();
    db::Dataset& rows = TDataservice::shared(QStringLiteral("iclient"));
    int reads = 0;
    QObject watcher;
    QObject::connect(&rows, &db::Dataset::wasReset, &watcher, [&] { reads += rows.isOpen(); });
    ASSERT_NE(open("Clients"), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(reads, 1);
}

TEST_F(WindowsTest, TheWindowMenuListsTilesAndCascadesTheOpenWindows)
{
    start();
    ASSERT_TRUE(window->menuBar()->actions().contains(window->MenuFenetre->menuAction()));
    EXPECT_EQ(window->MenuFenetre->title().remove(u'&'), QStringLiteral("Fenêtre"));
    for (QAction* a : windowMenu()) {
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString() << ": no window open yet";
        }
    }

    open("Clients");
    open("Fournisseurs");
    open("Devises");
    QAction* listed = windowEntry(QStringLiteral("Fournisseurs"));
    ASSERT_NE(listed, nullptr);
    EXPECT_FALSE(listed->isChecked());
    EXPECT_TRUE(windowEntry(QStringLiteral("Monnaie"))->isChecked()) << "the active window is ticked";

    windowEntry(QStringLiteral("Mosaïque"))->trigger();
    const QRect area = window->mdiArea()->viewport()->rect();
    const auto where = [&](QMdiSubWindow* frame) {
        const QRect g = frame->geometry();
        return QStringLiteral("%1 %2x%3+%4+%5 in %6x%7, at least %8x%9")
            .arg(frame->widget()->objectName())
            .arg(g.width()).arg(g.height()).arg(g.x()).arg(g.y()).arg(area.width()).arg(area.height())
            .arg(frame->minimumSizeHint().width()).arg(frame->minimumSizeHint().height())
            .toStdString();
    };
    for (QMdiSubWindow* frame : frames()) {
        EXPECT_FALSE(frame->isMaximized());
        EXPECT_TRUE(area.contains(frame->geometry())) << where(frame);
    }

    windowEntry(QStringLiteral("Cascade"))->trigger();
    for (QMdiSubWindow* frame : frames())
        EXPECT_TRUE(area.contains(frame->geometry())) << where(frame);

    windowEntry(QStringLiteral("Fournisseurs"))->trigger();
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget()->objectName(), "TFrmFournis");

    windowEntry(QStringLiteral("Fermer Toutes les Fenêtres"))->trigger();
    EXPECT_TRUE(frames().isEmpty());
}

// Two windows over one dataset close it under each other: each entry brings its open window
// forward, the accounts' "Mouvements Compte" the ribbon's own.
TEST_F(WindowsTest, AScreenOverASharedDatasetOpensOnceWhereverItIsOpenedFrom)
{
    start();
    for (const char* entry : {"Devises", "Paramètres Société", "Retenues à la Source", "Imprimer Effet"}) {
        QWidget* first = open(QString::fromUtf8(entry));
        open("Clients");
        EXPECT_EQ(open(QString::fromUtf8(entry)), first) << entry;
        EXPECT_EQ(frames().size(), 2) << entry;
        window->mdiArea()->closeAllSubWindows();
        ASSERT_TRUE(frames().isEmpty());
    }

    QWidget* movements = open("Mouvements Comptes");
    QWidget* accounts = open("Comptes");
    ASSERT_NE(accounts, nullptr);
    QPushButton* fromAccounts = nullptr;
    for (QPushButton* b : accounts->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Mouvements Compte"))
            fromAccounts = b;
    ASSERT_NE(fromAccounts, nullptr);
    QTest::mouseClick(fromAccounts, Qt::LeftButton);
    QTest::mouseClick(fromAccounts, Qt::LeftButton);
    EXPECT_EQ(frames().size(), 2);
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), movements);
}

TEST_F(WindowsTest, RibbonPagesHaveTheirTitles)
{
    start();
    QStringList titles;
    for (int i = 0; i < window->ribbon()->count(); ++i)
        titles << window->ribbon()->tabText(i);
    EXPECT_EQ(titles, ribbonPages());
}

// An empty date opens its calendar on today, in French.
TEST_F(WindowsTest, DatePickersSpeakFrenchAndOpenOnToday)
{
    start();
    auto* clients = qobject_cast<ListScreen*>(open("Clients"));
    ASSERT_NE(clients, nullptr);
    bool checked = false;
    onModal<QWidget>([&](QWidget* edit) {
        auto* date = edit->findChild<QDateEdit*>("DATEREPORT");
        if (!date) {
            ADD_FAILURE() << "no date field on the new client";
        } else {
            date->setDate(QDate(2026, 12, 3));
            QCalendarWidget* calendar = popUp(date);
            EXPECT_EQ(calendar->yearShown(), 2026);
            EXPECT_EQ(calendar->monthShown(), 12) << "on the field's date";
            EXPECT_EQ(calendar->locale().language(), QLocale::French);
            EXPECT_EQ(calendar->locale().standaloneMonthName(12), QStringLiteral("décembre"));
            EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
            QTest::keyClick(calendar, Qt::Key_Escape);
            checked = true;
        }
        for (QPushButton* b : edit->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Annuler"))
                b->click();
        if (edit->isVisible())
            edit->close();
    });
    QTest::mouseClick(clients->addRowButton(), Qt::LeftButton);
    EXPECT_TRUE(checked);
}

// "Imprimer" asks where to print: the French print dialog, where a workstation without a printer
// prints to a PDF file; cancelled, it prints nothing.
TEST_F(WindowsTest, ImprimerOpensTheFrenchPrintDialogWhichPrintsToAFile)
{
    QTranslator* french = installQtFrenchTranslations();
    start();
    QWidget* payments = open(QStringLiteral("Règlements Clients"));
    ASSERT_NE(payments, nullptr);
    QPushButton* print = nullptr;
    for (QPushButton* b : payments->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Imprimer"))
            print = b;
    ASSERT_NE(print, nullptr);

    bool asked = false;
    onModal<QPrintDialog>([&](QPrintDialog* dialog) {
        asked = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Imprimer"));
        dialog->reject();
    });
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_TRUE(asked);

    const QString pdf = QDir::temp().filePath(QStringLiteral("talvo_recu_%1.pdf").arg(QCoreApplication::applicationPid()));
    QFile::remove(pdf);
    onModal<QPrintDialog>([&](QPrintDialog* dialog) {
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        dialog->done(QDialog::Accepted); // as chosen here, not as the dialog's widgets would set it
    });
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(pdf).size() > 0; }, 5000)) << "the receipt went to the file";
    QFile::remove(pdf);
    if (french) {
        QCoreApplication::removeTranslator(french);
        delete french;
    }
}

// A new withholding entry opens on a usual screen, its long choices in their lists; the new bill's
// empty due date opens its calendar on today, not in 1900.
TEST_F(WindowsTest, EditWindowsFitTheScreenAndEmptyDatesOpenOnToday)
{
    start();
    auto* register_ = qobject_cast<ListScreen*>(open(QStringLiteral("Retenues à la Source")));
    ASSERT_NE(register_, nullptr);
    int width = 0;
    onModal<QWidget>([&](QWidget* edit) {
        width = edit->minimumSizeHint().width();
        qobject_cast<QDialog*>(edit)->reject();
    });
    QTest::mouseClick(register_->addRowButton(), Qt::LeftButton);
    EXPECT_GT(width, 0);
    EXPECT_LE(width, 1024) << "the withholding entry's window fits a usual screen";
    window->mdiArea()->closeAllSubWindows();

    auto* bills = qobject_cast<ListScreen*>(open(QStringLiteral("Imprimer Effet")));
    ASSERT_NE(bills, nullptr);
    bool checked = false;
    onModal<QWidget>([&](QWidget* edit) {
        auto* due = edit->findChild<QDateEdit*>("ECHEANCE");
        if (!due) {
            ADD_FAILURE() << "no due date";
        } else {
            due->setDate(due->minimumDate()); // empty
            QCalendarWidget* calendar = popUp(due);
            EXPECT_EQ(calendar->yearShown(), QDate::currentDate().year());
            EXPECT_EQ(calendar->monthShown(), QDate::currentDate().month());
            QTest::keyClick(calendar, Qt::Key_Escape);
            checked = true;
        }
        qobject_cast<QDialog*>(edit)->reject();
    });
    QTest::mouseClick(bills->addRowButton(), Qt::LeftButton);
    EXPECT_TRUE(checked);
}
