// The clients list and the main window start the reports of the clients' situation: each asks for
// its period or its client, previews the report, and asks nothing more when cancelled.
#include "client_select.h"
#include "date_range_dialog.h"
#include "frm_main.h"
#include "handover.h"
#include "list_screen.h"
#include "preview_dialog.h"
#include "sales_module.h"
#include "main_window_fixture.h"
#include "screen_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Fixture that scripts the modal dialogs each report opens and records the title of every preview
// it closes. A test can then compare the reports shown, in order, against an expected list.
struct StatementScreenTest : ScreenTest {
    // Titles of the previews closed by closeNextPreview, in the order they were shown; the test
    // clears it between its phases.
    QStringList previews;
    // Answers the date dialog with the period, then closes the preview that follows.
    void answerDates(const QDate& du, const QDate& au, bool soldeNul = false)
    {
        onNextModal([=, this](QWidget* w) {
            auto* dates = qobject_cast<TFrmSelDateDuAu*>(w);
            ASSERT_NE(dates, nullptr) << w->metaObject()->className();
            EXPECT_EQ(dates->windowTitle(), "Selection Période");
            // soldeNul is true only for the balances: the Solde Nul box then shows and the second
            // date hides, so the two checks mirror each other.
            EXPECT_EQ(dates->soldeNulBox()->isVisibleTo(dates), soldeNul) << "only the balances offer Solde Nul";
            EXPECT_NE(dates->auEdit()->isVisibleTo(dates), soldeNul) << "the balances ask for one date";
            dates->duEdit()->setDate(du);
            dates->auEdit()->setDate(au);
            // The preview handler is queued before accept, because accepting the dates goes
            // straight on to the preview, which needs a handler already waiting.
            closeNextPreview();
            dates->accept();
        });
    }
    // Queues a handler for the next modal, which must be a preview with at least one page; its
    // title is recorded and the preview is rejected.
    void closeNextPreview()
    {
        onNextModal([this](QWidget* w) {
            auto* preview = qobject_cast<reports::PreviewDialog*>(w);
            ASSERT_NE(preview, nullptr) << w->metaObject()->className();
            EXPECT_GE(preview->model().pageCount(), 1);
            previews << preview->windowTitle();
            preview->reject();
        });
    }
};

// The caption must equal the action text exactly, accents included; a caption that is absent fails
// the test instead of being skipped.
void trigger(ListScreen* list, const char* caption)
{
    for (QAction* a : list->grid()->actions())
        if (a->text() == QString::fromUtf8(caption)) {
            EXPECT_TRUE(a->isEnabled()) << caption;
            a->trigger();
            return;
        }
    ADD_FAILURE() << "no menu entry " << caption;
}

} // namespace

TEST_F(StatementScreenTest, TheClientsListAndTheRibbonPreviewTheReportsAndCancellingShowsNothing)
{
    registerClientScreens();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());

    auto* list = main.openScreen<ListScreen>("Clients");
    ASSERT_NE(list, nullptr);

    const QDate du(2026, 1, 1), au(2026, 12, 31);
    answerDates(du, au);
    button(list, "Relevé")->click();
    // The balances take a single date, so both ends get the last day of the year.
    answerDates(au, au, true);
    button(list, "Soldes")->click();
    // The unpaid invoices report asks no period and goes straight to its preview.
    closeNextPreview();
    button(list, "Fres Non Règlées")->click();
    answerDates(du, au);
    trigger(list, "Relevé de Compte Client");
    answerDates(au, au, true);
    trigger(list, "Soldes Clients");
    answerDates(du, au);
    trigger(list, "Echéances Clients");
    // The one-client report opens the client picker with its date box shown. Choosing a client
    // leads to the preview, so closeNextPreview is queued before choose.
    onNextModal([this](QWidget* w) {
        auto* picker = qobject_cast<TFrmClientSelect*>(w);
        ASSERT_NE(picker, nullptr) << w->metaObject()->className();
        EXPECT_TRUE(picker->dateBox()->isVisible());
        closeNextPreview();
        picker->choose();
    });
    trigger(list, "Echéances d'Un Client");
    EXPECT_EQ(previews, QStringList({"Relevé de compte Client", "Etat des soldes Clients", "Etat des Factures Non Reglées",
                                     "Relevé de compte Client", "Etat des soldes Clients", "Echéances des Clients",
                                     "Echéances Client"}));

    // Cancelled, the date dialog shows no report.
    previews.clear();
    // Rejecting the first dialog, whatever its type, must end the action without any preview.
    onNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    button(list, "Relevé")->click();
    onNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    trigger(list, "Echéances d'Un Client");
    EXPECT_TRUE(previews.isEmpty()) << previews.join(',').toStdString();

    answerDates(du, au);
    // The main window's ribbon buttons run these reports without going through the clients list.
    QTest::mouseClick(main.window().button("Echéances Clients"), Qt::LeftButton);
    answerDates(du, au);
    QTest::mouseClick(main.window().button("Chiffre d'Affaire"), Qt::LeftButton);
    EXPECT_EQ(previews, QStringList({"Echéances des Clients", "Chiffre d'Affaire / Facture"}));
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();

    // The short wait lets pending events run, so the closed frame has left the main window's list
    // before the check.
    main.frames().first()->close();
    QTest::qWait(20);
    EXPECT_TRUE(main.frames().isEmpty());
}
