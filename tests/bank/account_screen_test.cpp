// The accounts and movements screens driven by clicks and keys over the demonstration database,
// and opened from the ribbon of the main window.
#include "account_screens.h"
#include "data_grid.h"
#include "date_range_dialog.h"
#include "frm_main.h"
#include "frm_mot_passe_user.h"
#include "handover.h"
#include "line_grid.h"
#include "list_screen.h"
#include "main_window_fixture.h"
#include "screen_fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Fixture for the accounts screens. icompte is looked up by name and is the dataset the accounts
// grid moves, so the tests read the chosen account and whether the list is still open from it
// rather than from the widgets.
struct AccountScreenTest : ScreenTest {
    db::Dataset& icompte = ds("icompte");

    // ATLAS (a bank) comes before CAISSE (cash) by code.
    static void clickRow(QAbstractItemView* grid, int row)
    {
        // Clicks the centre of the row's first cell in the viewport. The screen then sees a real
        // mouse click and runs its own row-change handling, which a programmatic selection would
        // not trigger.
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static void typeInCell(LineGrid* grid, int row, int column, const QString& text)
    {
        // Focus goes to the grid before the current index is set, so the keys typed next reach the
        // grid's editor at that cell. The caller passes the row because a new row's position is
        // only known from the dataset.
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, column));
        type(text);
    }
};

} // namespace

TEST_F(AccountScreenTest, ABankAccountShowsItsBooksAndANewBookMakesItsChequesCashHidesThem)
{
    auto* screen = new TFrmCompte; // freed when closed
    showActive(screen);
    EXPECT_EQ(screen->windowTitle(), "Compte");
    // No account is chosen yet, so the cheque area is hidden. It shows only once row 0, ATLAS, is
    // clicked.
    EXPECT_FALSE(screen->chequeArea()->isVisible());
    clickRow(screen->accountsGrid(), 0);
    EXPECT_EQ(icompte.value("COMPTE").toString(), "ATLAS");
    ASSERT_TRUE(screen->chequeArea()->isVisible());

    // "+" appends a book to the books dataset, which moves that dataset's current row onto the new
    // book; the cell to type in is found from that row.
    QTest::mouseClick(screen->findChild<QPushButton*>("+"), Qt::LeftButton);
    LineGrid* books = screen->booksGrid();
    const int row = books->dataset().currentRow();
    // Column 1 takes the first cheque number and Return moves on to the last. From 1200 to 1204
    // inclusive gives 1204 − 1200 + 1 = 5 cheques, the count checked below.
    typeInCell(books, row, 1, "1200");
    key(Qt::Key_Return);
    type("1204");
    key(Qt::Key_Return); // to the date
    key(Qt::Key_Return); // posts the book, a new one begins
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(scalar("select count(*) from cheques where numerocompte = 'ATLAS'").toInt(), 5);
    // No date was typed, so the posted book carries today's date.
    EXPECT_EQ(scalar("select datecarnet from carnetcheque").toDate(), QDate::currentDate());
    // Back on the saved book, its cheques are listed.
    key(Qt::Key_Up);
    EXPECT_EQ(screen->chequesGrid()->dataset().rowCount(), 5);
    // Column 5 of the cheques grid is the state column, the one typed into below.
    EXPECT_EQ(screen->chequesGrid()->model()->headerData(5, Qt::Horizontal).toString(), "Etat");

    // A cheque's state: picked from its list or typed; Enter on it saves the cheque.
    LineGrid* cheques = screen->chequesGrid();
    typeInCell(cheques, 0, 5, "En Circulation");
    // Typing in the state cell opens a combo box editor inside the grid, and it offers seven
    // states.
    auto* states = cheques->findChild<QComboBox*>();
    ASSERT_NE(states, nullptr);
    EXPECT_EQ(states->count(), 7);
    key(Qt::Key_Return);
    // Exactly one cheque has the state: only the cheque in row 0 was edited and saved.
    EXPECT_EQ(scalar("select count(*) from cheques where etat = 'En Circulation'").toInt(), 1);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();

    // Row 1 is CAISSE. Choosing that account hides the cheque area again.
    clickRow(screen->accountsGrid(), 1);
    EXPECT_EQ(icompte.value("COMPTE").toString(), "CAISSE");
    EXPECT_FALSE(screen->chequeArea()->isVisible());
    screen->close();
    // Closing the screen also closes the accounts dataset it opened.
    EXPECT_FALSE(icompte.isOpen());
}

TEST_F(AccountScreenTest, ABookThatIsNotANumberIsRefusedWithItsReasonAndAFilledBookIsKept)
{
    auto* screen = new TFrmCompte;
    showActive(screen);
    clickRow(screen->accountsGrid(), 0);
    QTest::mouseClick(screen->findChild<QPushButton*>("+"), Qt::LeftButton);
    LineGrid* books = screen->booksGrid();
    // Only the first number is wrong. Posting must then give exactly one message that names the
    // field N°Début, and must leave carnetcheque empty.
    typeInCell(books, books->dataset().currentRow(), 1, "12O0"); // a letter O
    key(Qt::Key_Return);
    type("1204");
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_TRUE(errors.messages.first().contains("N°Début doit être un nombre entier")) << errors.messages.first().toStdString();
    EXPECT_EQ(scalar("select count(*) from carnetcheque").toInt(), 0);
    // The refused insert is cancelled so the books dataset can be used again in the second half.
    books->dataset().cancel();

    // A book of cheques 1 to 2 is written straight to the database. Giving cheque 2 an amount
    // makes the book a used one, which is what must stop its deletion.
    base.exec("insert into carnetcheque (numero, compte, debut, fin) values (1, 'ATLAS', '1', '2')");
    base.exec("update cheques set montant = 10 where numerocheque = '2'");
    // The book was inserted behind the screen, so the screen re-reads the current account's books
    // to show it.
    screen->accountClicked();
    // The answer Yes is queued before the click. The refusal then comes from the used cheque and
    // not from a No to the confirmation.
    answerNextQuestion(true);
    QTest::mouseClick(screen->findChild<QPushButton*>("-"), Qt::LeftButton);
    // The message from the refused number is still in the list, so the new refusal is the second
    // and last one.
    ASSERT_EQ(errors.messages.size(), 2);
    EXPECT_TRUE(errors.messages.last().startsWith("Ce carnet ne peut pas être supprimé"));
    EXPECT_EQ(scalar("select count(*) from carnetcheque").toInt(), 1);
    screen->close();
}

TEST_F(AccountScreenTest, TheMovementScreenLeavesTheAccountsListAloneAndDatesAnEmptyDueDate)
{
    auto* accounts = new TFrmCompte;
    showActive(accounts);
    // The accounts screen is left on CAISSE, row 1. The end of the test can then show that the
    // movement screen neither moved nor closed the shared accounts dataset.
    clickRow(accounts->accountsGrid(), 1);
    ASSERT_EQ(icompte.value("COMPTE").toString(), "CAISSE");

    std::unique_ptr<ListScreen> list(createMovementsList());
    showActive(list.get());
    EXPECT_EQ(list->windowTitle(), "Mouvement Des Comptes");
    // The edit dialog is modal. Its handler is registered before the Ajouter click and runs while
    // that click is held inside the dialog's event loop.
    onNextModal([&](QWidget* w) {
        auto* edit = qobject_cast<TFrmMouvementComptesMaj*>(w);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->windowTitle(), "Mouvements Des Comptes");
        // A new movement starts as a debit. It is switched to credit below.
        EXPECT_TRUE(edit->debitButton()->isChecked());
        QComboBox* account = edit->accountBox();
        const int atlas = account->findText("BANQUE ATLAS LAC II");
        account->setCurrentIndex(atlas);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice.
        // Emitting it runs the screen's handling of a picked account.
        emit account->activated(atlas); // as a choice in its list
        edit->creditButton()->setChecked(true);
        // F10 validates. A dialog that is still visible afterwards has refused the movement.
        key(Qt::Key_F10);
        if (edit->isVisible()) { // refused: say why and let the test go on
            ADD_FAILURE() << "still open: " << errors.messages.join('\n').toStdString();
            edit->reject();
        }
    });
    QTest::mouseClick(list->findChild<QPushButton*>("Ajouter"), Qt::LeftButton);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    // The new movement must be number 3 and a credit on ATLAS in both account columns. Its empty
    // due date must have been set to the movement date.
    EXPECT_EQ(scalar("select count(*) from mvtdescomptes where num_mvt = 3 and compte = 'ATLAS' and typemvt = 'Crédit' "
                     "and echeance = datemvt and numerocompte = 'ATLAS'").toInt(), 1);
    // The accounts screen still shows its list, on the same account.
    EXPECT_TRUE(icompte.isOpen());
    EXPECT_EQ(icompte.value("COMPTE").toString(), "CAISSE");
    list->close();
    accounts->close();
}

TEST_F(AccountScreenTest, TheReportsOfTheScreenArePreviewedForTheCurrentAccount)
{
    auto* screen = new TFrmCompte;
    showActive(screen);
    clickRow(screen->accountsGrid(), 0);
    QStringList titles;
    // Each preview's title is recorded and the preview rejected, so its modal loop returns and the
    // test goes on. The list of titles proves which reports opened and in what order.
    const auto closePreview = [&](QWidget* w) {
        titles << w->windowTitle();
        static_cast<QDialog*>(w)->reject();
    };
    // The cancelled cheques of ATLAS.
    onNextModal(closePreview);
    // Entry 2 of the report selector is the cancelled-cheques report. activated is emitted
    // directly, as for a user's choice.
    emit screen->reportSelector()->activated(2);
    // The balances ask for one date only.
    onNextModal([&](QWidget* w) {
        auto* dates = qobject_cast<TFrmSelDateDuAu*>(w);
        ASSERT_NE(dates, nullptr);
        // The balances take a single date, so the second date editor is hidden.
        EXPECT_FALSE(dates->auEdit()->isVisible());
        onNextModal(closePreview);
        dates->accept();
    });
    QTest::mouseClick(screen->findChild<QPushButton*>("Soldes"), Qt::LeftButton);
    // The statement: the account and the period from the picker.
    onNextModal([&](QWidget* w) {
        auto* picker = qobject_cast<TFrmCompteSelect*>(w);
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(picker->duEdit()->isVisible());
        onNextModal(closePreview);
        // choose takes the picker's current account, and accepting it opens the statement preview.
        picker->choose(); // the first account, ATLAS
    });
    QTest::mouseClick(screen->findChild<QPushButton*>("Relevé"), Qt::LeftButton);
    EXPECT_EQ(titles, QStringList({"Chèques annulés", "Soldes des Comptes", "Relevé de compte"}));
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    screen->close();
}

TEST_F(AccountScreenTest, TheRibbonOpensAccountsAndMovementsAndClosingThemClosesTheirDatasets)
{
    // The screens are registered before the main window is built, so that its ribbon entries can
    // create them by name.
    registerAccountScreens();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    const struct {
        const char* entry;
        const char* name;
        const char* dataset;
    } entries[] = {{"Comptes", "TFrmCompte", "icompte"}, {"Mouvements Comptes", "TFrmMvtComptes", "imvtcomptes"}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.entry);
        QMdiSubWindow* frame = main.open(e.entry);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->widget()->objectName(), e.name);
        EXPECT_TRUE(ds(e.dataset).isOpen());
        frame->close();
        // qWait processes pending events, so whatever closing the frame defers has run before the
        // frame list and the dataset are checked.
        QTest::qWait(20);
        EXPECT_TRUE(main.frames().isEmpty());
        EXPECT_FALSE(ds(e.dataset).isOpen());
    }
}

// A new account starts with what it held on its first day: its opening balance and that day.
TEST_F(AccountScreenTest, ANewAccountIsGivenItsOpeningBalanceAndItsDay)
{
    registerAccountScreens();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    // The screen is opened through its ribbon entry inside the logged-in main window and returned
    // as a TFrmCompte.
    auto* accounts = main.openScreen<TFrmCompte>("Comptes");
    ASSERT_NE(accounts, nullptr);
    onNextModal([&](QWidget* edit) {
        typeInto(edit->findChild<QLineEdit*>("COMPTE"), "BNA");
        typeInto(edit->findChild<QLineEdit*>("LIBELLE"), "BANQUE NATIONALE");
        auto* report = edit->findChild<QLineEdit*>("REPORT");
        ASSERT_NE(report, nullptr) << "the edit screen offers the opening balance";
        // Three decimals are typed and read back below as 1500.25.
        typeInto(report, "1500.250");
        auto* day = edit->findChild<QDateEdit*>("DATEREPORT");
        ASSERT_NE(day, nullptr);
        day->setDate(QDate(2026, 1, 2));
        key(Qt::Key_F10);
        if (edit->isVisible()) {
            ADD_FAILURE() << "still open: " << errors.messages.join('\n').toStdString();
            qobject_cast<QDialog*>(edit)->reject();
        }
    });
    QTest::mouseClick(button(accounts, "Ajouter"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(scalar("select report from compte where compte = 'BNA'").toDouble(), 1500.25);
    // A new account has no movements, so its balance equals the opening balance it was given.
    EXPECT_DOUBLE_EQ(scalar("select solde from compte where compte = 'BNA'").toDouble(), 1500.25);
    EXPECT_EQ(scalar("select datereport from compte where compte = 'BNA'").toDate(), QDate(2026, 1, 2));
}
