// The main list screen over the clients, driven by the mouse and the keyboard.
#include "client_list.h"
#include "data_grid.h"
#include "db/error.h"
#include "screen_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTest>

namespace {

// Fixture for the list screen tests, built on ScreenTest; every helper works on the one "iclient"
// dataset that the screens it opens are given.
struct ListScreenTest : ScreenTest {
    // Held by reference, so a filter or order applied by a screen is what identities() reads
    // afterwards, even once that screen is closed.
    db::Dataset& clients = ds("iclient");

    // Sizes the screen to 900 by 600 so the grid lays out its columns, and shows it active so keys
    // sent by type() and key() reach it. The pointer is not owned here, so each test closes the
    // screen it opened.
    ListScreen* open(ListScreenDecl decl)
    {
        auto* screen = new ListScreen(decl, clients);
        screen->resize(900, 600);
        showActive(screen);
        return screen;
    }
    ListScreen* open() { return open(clientListDecl(clients)); }

    // Clicks 5 pixels right of the section's left edge and at half the header's height, so the
    // click lands inside that column's title and not on its border with the previous one.
    static void clickTitle(DataGrid* grid, int column)
    {
        QHeaderView* header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
    // Lists IDENTITE for each row the dataset holds, in dataset order, so a search's result and
    // its sort order can be compared as one list.
    QStringList identities()
    {
        QStringList out;
        for (int r = 0; r < clients.rowCount(); ++r)
            out << clients.value(r, clients.field("IDENTITE").index()).toString();
        return out;
    }
    // The button is found by an object name equal to its caption. ASSERT_NE in a void helper
    // returns only from the helper, so a missing button fails the test without clicking anything.
    void clickButton(QWidget* screen, const QString& caption)
    {
        auto* b = screen->findChild<QPushButton*>(caption);
        ASSERT_NE(b, nullptr) << caption.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

} // namespace

TEST_F(ListScreenTest, SearchFollowsTheClickedTitleAndItsStatementOutlivesTheScreen)
{
    base.exec("insert into client (client, identite) values (21, 'SOTUVER')");
    base.exec("insert into client (client, identite) values (22, 'SOCIETE ALPHA')");
    base.exec("insert into client (client, identite) values (23, 'ASSO SOS')");
    ListScreen* screen = open();
    // Captured before any search, so the check below shows that opening the screen and showing its
    // first search label leave the statement unchanged.
    const QString initial = clients.sql();
    // Twelve stored clients plus the three inserted above give 15 rows.
    EXPECT_EQ(clients.rowCount(), 15);
    EXPECT_EQ(screen->searchLabel()->text(), "Code") << "the first search label until a title is clicked";
    EXPECT_EQ(screen->grid()->highlightedColumn(), 0);
    EXPECT_EQ(clients.sql(), initial);

    screen->searchBox()->setFocus();
    type("so"); // typed in lower case, shown in upper case
    EXPECT_EQ(screen->searchBox()->text(), "SO");
    // Under the first label the search runs on the codes, and no code starts with "SO", so the
    // list empties at once.
    EXPECT_EQ(clients.rowCount(), 0) << "searched at once, in the codes";

    clickTitle(screen->grid(), 1);
    EXPECT_EQ(screen->searchLabel()->text(), QStringLiteral("Identité"));
    EXPECT_EQ(screen->grid()->highlightedColumn(), 1);
    // Clicking a title changes the order and the search column only; the statement carries no
    // condition for the "SO" still in the box.
    EXPECT_EQ(clients.sql(), "select * from CLIENT Order by IDENTITE");
    EXPECT_EQ(clients.rowCount(), 15) << "the text already typed is not applied again";
    EXPECT_EQ(identities().first(), "ARIANA DISTRIBUTION");

    screen->searchBox()->setFocus();
    // Deleting the last letter and typing it again puts "SO" back, now under Identité. "ASSO SOS"
    // holds SO only inside the name and is not listed.
    key(Qt::Key_Backspace);
    type("O");
    EXPECT_EQ(identities(), QStringList({"SOTUVER", "SOCIETE ALPHA"})) << "name starts with SO, descending";
    EXPECT_TRUE(screen->searchBox()->hasFocus());

    // Closing is expected to close the dataset, yet reopening finds the last filter still applied
    // while the new screen's box is empty.
    screen->close();
    EXPECT_FALSE(clients.isOpen()) << "closing a list closes its dataset";
    ListScreen* again = open();
    EXPECT_TRUE(again->searchBox()->text().isEmpty());
    EXPECT_EQ(identities(), QStringList({"SOTUVER", "SOCIETE ALPHA"})) << "the filter persists";
    again->close();
}

TEST_F(ListScreenTest, AQuoteInTheSearchTextFindsItsRows)
{
    // The doubled quote is SQL literal syntax, so the stored name holds a single apostrophe, the
    // same character the test types.
    base.exec("insert into client (client, identite) values (20, 'L''ETOILE DU NORD')");
    ListScreen* screen = open();
    clickTitle(screen->grid(), 1);
    screen->searchBox()->setFocus();
    type("L'E");
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(identities(), QStringList({"L'ETOILE DU NORD"}));
    screen->close();
}

// "%" and "_" are letters of the names, not wildcards; a pasted text longer than anything searched
// is cut at the box's limit instead of reaching the server.
TEST_F(ListScreenTest, PercentAndUnderscoreFindThemselvesAndAPastedTextIsCapped)
{
    // "502 REMISE" would match "50%" if % were a wildcard, and "AXB" would match "A_" if _ were
    // one. The C++ "C\\D" stores C\D.
    base.exec("insert into client (client, identite) values (20, '50% REMISE')");
    base.exec("insert into client (client, identite) values (21, '502 REMISE')");
    base.exec("insert into client (client, identite) values (22, 'A_B')");
    base.exec("insert into client (client, identite) values (23, 'AXB')");
    base.exec("insert into client (client, identite) values (24, 'C\\D')");
    ListScreen* screen = open();
    clickTitle(screen->grid(), 1);
    QLineEdit* box = screen->searchBox();
    const struct {
        const char* typed;
        QStringList found;
    } cases[] = {{"50%", {"50% REMISE"}}, {"A_", {"A_B"}}, {"C\\", {"C\\D"}}};
    for (const auto& c : cases) {
        // Cleared before each case so that texts do not add up in the box.
        box->clear();
        box->setFocus();
        type(c.typed);
        EXPECT_EQ(identities(), c.found) << c.typed;
    }
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();

    box->clear();
    box->setFocus();
    // 40000 letters are pasted with Ctrl+V. The box must keep exactly searchTextLimit of them,
    // raise no error, leave the dataset open and find no name.
    QApplication::clipboard()->setText(QString(40000, u'A'));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text().size(), searchTextLimit);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').left(300).toStdString();
    EXPECT_TRUE(clients.isOpen());
    EXPECT_TRUE(identities().isEmpty());
    screen->close();
}

TEST_F(ListScreenTest, AnnulerAfterAjouterLeavesNoRowAndConsumesNoNumber)
{
    ListScreen* screen = open();
    const int rows = clients.rowCount();
    // onNextModal runs this callback inside the next modal dialog, here the edit screen opened by
    // Ajouter. Escape cancels it.
    onNextModal([](QWidget* edit) {
        EXPECT_EQ(edit->windowTitle(), "Client");
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "IDENTITE") << "the first field is active";
        type("abandon");
        key(Qt::Key_Escape);
    });
    clickButton(screen, "Ajouter");
    EXPECT_EQ(clients.rowCount(), rows);
    EXPECT_EQ(clients.state(), db::Dataset::State::Browse);
    // Twelve stored rows, so the cancelled add wrote nothing.
    EXPECT_EQ(scalar("select count(*) from client").toInt(), 12);

    onNextModal([](QWidget* edit) {
        type("nouveau client");
        // Return moves from the name to the next field, which the check below expects to be the
        // town.
        key(Qt::Key_Return);
        type("tunis");
        QTest::mouseClick(edit->findChildren<QPushButton*>().first(), Qt::LeftButton); // "Valider"
    });
    clickButton(screen, "Ajouter");
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    // With twelve rows stored, the saved client gets 13: the cancelled add did not use up that
    // number.
    EXPECT_EQ(scalar("select client from client where identite = 'NOUVEAU CLIENT' and ville = 'TUNIS'").toInt(), 13)
        << "the number the cancelled row had is the one given";
    screen->close();
}

TEST_F(ListScreenTest, DeletingAsksAndOnlyYesDeletesAndARowThatDocumentsNameStays)
{
    base.exec("insert into client (client, identite) values (98, 'AVEC FACTURE')");
    base.exec("insert into clifacture (nfacture, client) values (998, 98)");
    base.exec("insert into client (client, identite) values (99, 'SANS PIECE')");
    ListScreen* screen = open();
    const int listed = clients.rowCount();
    // locate makes client 99 the current row, the one Suprimer acts on.
    ASSERT_TRUE(clients.locate("CLIENT", 99));
    // The question is answered "no" first, and the row must still be stored; only the second
    // answer, "yes", deletes it.
    answerNextQuestion(false);
    clickButton(screen, "Suprimer");
    EXPECT_EQ(scalar("select count(*) from client where client = 99").toInt(), 1);
    answerNextQuestion(true);
    clickButton(screen, "Suprimer");
    EXPECT_EQ(scalar("select count(*) from client where client = 99").toInt(), 0);
    EXPECT_EQ(clients.rowCount(), listed - 1);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();

    // The database refuses, and the user reads why.
    ASSERT_TRUE(clients.locate("CLIENT", 98));
    answerNextQuestion(true);
    clickButton(screen, "Suprimer");
    // The refusal reaches the user as exactly one message, and the row count is unchanged.
    EXPECT_EQ(errors.messages, QStringList{"Ce client a des factures : suppression impossible."});
    errors.messages.clear();
    EXPECT_EQ(scalar("select count(*) from client where client = 98").toInt(), 1);
    EXPECT_EQ(clients.rowCount(), listed - 1);
    screen->close();
}

TEST_F(ListScreenTest, DoubleClickModifiesTheRowAndADocumentListOpensOnItsLastRow)
{
    ListScreen* screen = open();
    DataGrid* grid = screen->grid();
    onNextModal([](QWidget*) {
        key(Qt::Key_End);
        type(" SARL");
        key(Qt::Key_F10);
    });
    // A single click first makes row 1 current, then the double click on the same cell opens its
    // edit screen. Row 1 is expected to hold client 2.
    const QPoint cell = grid->visualRect(grid->model()->index(1, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(scalar("select identite from client where client = 2").toString(), "SFAX OLIVE EXPORT SARL");
    screen->close();

    // A declaration built by hand. With documentList set, the list must open with its last row
    // current, both in the dataset and in the grid.
    ListScreenDecl invoices;
    invoices.className = "TFrmFacture";
    invoices.dataset = "ifacture";
    invoices.table = "CLIFACTURE";
    invoices.columns = {{"NFACTURE", "N° Facture"}, {"IDENTITE", "Client"}, {"HTAXE", "Hors Taxes"}};
    invoices.documentList = true;
    auto* list = new ListScreen(invoices, ds("ifacture"));
    showActive(list);
    db::Dataset& facture = ds("ifacture");
    ASSERT_GT(facture.rowCount(), 1);
    EXPECT_EQ(facture.currentRow(), facture.rowCount() - 1);
    EXPECT_EQ(list->grid()->currentIndex().row(), facture.rowCount() - 1);
    // Three decimals exactly, thousands apart: "1234.5" or "1234.5000" is no amount of this grid.
    const QRegularExpression threeDecimals(QStringLiteral("^-?\\d{1,3}(\\x{00a0}\\d{3})*\\.\\d{3}$"));
    for (const char* wrong : {"1234.5", "1\u00a0234.5", "1\u00a0234.5000", "1234", "1,234.500"})
        EXPECT_FALSE(threeDecimals.match(QString::fromUtf8(wrong)).hasMatch()) << wrong;
    for (int r = 0; r < facture.rowCount(); ++r) {
        // Column 2 is HTAXE, "Hors Taxes", read as display text from the grid's model.
        const QString amount = list->grid()->model()->data(list->grid()->model()->index(r, 2)).toString();
        EXPECT_TRUE(threeDecimals.match(amount).hasMatch()) << "amounts show three decimals: " << amount.toStdString();
    }
    list->close();
}

TEST_F(ListScreenTest, AFieldThatCannotBeReadShowsNothingAndIsSaidOnce)
{
    // Declared before the grid, so it is destroyed after the grid that reads it. Its CalcFields
    // handler throws on each call.
    db::Dataset failing(module.connection(), "failing");
    failing.setSql("select * from client order by client");
    failing.addCalculatedField("SOLDE", db::FieldType::Float);
    failing.addHandler(db::Dataset::Event::CalcFields, [](db::Dataset&) { throw db::Error("Solde illisible."); });
    failing.open();
    DataGrid grid(failing, {{"IDENTITE", "Identité"}, {"SOLDE", "Solde"}});
    grid.resize(500, 120);
    showActive(&grid);
    // Painting and scrolling run the failing handler for many rows, and no exception may escape
    // them.
    EXPECT_NO_THROW(grid.grab()); // painting
    EXPECT_NO_THROW(grid.scrollToBottom());
    EXPECT_NO_THROW(grid.grab());
    // The failing cell reads as an empty string, while the readable cell in the same row still
    // shows its value.
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), QString());
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), failing.value(0, failing.field("IDENTITE").index()).toString());
    // Pending events run before the count is checked: one message for all the failed reads.
    QTest::qWait(0);
    EXPECT_EQ(errors.messages, QStringList{"Solde illisible."});
}

TEST_F(ListScreenTest, AHookSaysWhatAjouterDoes)
{
    ListScreenDecl decl = clientListDecl(clients);
    int added = 0;
    // The lambda captures decl by reference, so it compares the screen's object name with the
    // declaration's className.
    decl.onAdd = [&](ListScreen& list) {
        ++added;
        EXPECT_EQ(list.objectName(), decl.className);
    };
    ListScreen* screen = open(decl);
    clickButton(screen, "Ajouter");
    // Every action captioned "Ajouter" is triggered. Together with the button, the hook must run
    // exactly twice, and no row may be put into insert state.
    for (QAction* a : screen->actions())
        if (a->text() == "Ajouter")
            a->trigger();
    EXPECT_EQ(added, 2) << "the button and the menu entry";
    EXPECT_EQ(clients.state(), db::Dataset::State::Browse) << "no row was begun by the common add";
    screen->close();
}

// The grid draws its plain cells itself, for speed: selected, focused, alternate, elided, accented
// and right-aligned cells must come out as the style would draw them, pixel for pixel.
TEST_F(ListScreenTest, TheGridDrawsItsCellsAsTheStyleDoes)
{
    // The rows cover an accented town, an amount with decimals, a negative amount, a name too long
    // for its column and an empty town.
    base.exec("insert into client (client, identite, ville, report) values (21, 'SOTUVER', 'Béja', 1234.5)");
    base.exec("insert into client (client, identite, ville, report) values (22, 'SOCIETE DONT LE NOM NE TIENT PAS "
              "DANS SA COLONNE', 'TUNIS', -0.25)");
    base.exec("insert into client (client, identite, ville) values (23, 'ASSO SOS', '')");
    ListScreen* screen = open();
    DataGrid* grid = screen->grid();
    grid->setHighlightedColumn(-1);
    // At 90 pixels the long name no longer fits, so the grid must elide it.
    grid->horizontalHeader()->resizeSection(1, 90);
    grid->setFocus();
    // Row 1, column 2 becomes the focused current cell on a focused grid.
    grid->setCurrentIndex(grid->model()->index(1, 2));
    // Lets pending layout and paint events run before the grab.
    QApplication::processEvents();
    const QImage own = grid->viewport()->grab().toImage();
    QAbstractItemDelegate* delegate = grid->itemDelegate();
    QStyledItemDelegate styled;
    // A QStyledItemDelegate draws the reference image. The view does not own it, so the grid's own
    // delegate is set back before the stack-local one is destroyed.
    grid->setItemDelegate(&styled);
    const QImage byStyle = grid->viewport()->grab().toImage();
    grid->setItemDelegate(delegate);
    EXPECT_EQ(own, byStyle);
    screen->close();
}
