// The credit-note and quote screens driven by keys over the demonstration database, "Selection
// Fre" and "Facturer", and both lists opened from the ribbon of the main window.
#include "active_modal.h"
#include "avoir_screens.h"
#include "facture_screens.h"
#include "frm_main.h"
#include "handover.h"
#include "line_grid.h"
#include "list_screen.h"
#include "quote_kind.h"
#include "quote_screens.h"
#include "register_credit_notes.h"
#include "register_quotes.h"
#include "screen_fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Fixture for the credit-note screens. The header and line datasets are read directly to check
// what the edit screen put in them.
struct CreditQuoteScreenTest : ScreenTest {
    db::Dataset& notes = ds("ifactureavoir");
    db::Dataset& noteLines = ds("Ifactureavoirdetail");

    // stored reads a value from the database and shown reads the text of a named field on the edit
    // screen; the tests compare the two.
    QVariant stored(const QString& sql) { return scalar(sql); }
    static QString shown(QWidget* edit, const char* field)
    {
        return edit->findChild<QLineEdit*>(QString::fromLatin1(field))->text();
    }
    static void typeInto(QLineEdit* field, const QString& text)
    {
        // Focus is given as if by a mouse click, and the text is selected so that the typed text
        // replaces it.
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        type(text);
    }
};

} // namespace

// A new credit note typed with keys: the client chosen by its code, a typed service bringing its
// short name, its rate and its full price; an exempt client's line is at TVA 0 and keeps the
// service's rate as its real one.
TEST_F(CreditQuoteScreenTest, ATypedServiceGivesTheShortNameTheRateAndTheFullPrice)
{
    // A service with a four-decimal price, a rate of 19 and a short name different from its
    // designation. The line checks can then show that the short name is used and the price is not
    // rounded.
    base.exec("insert into article (article, designation, prix, tva, retenue, libelle) "
              "values ('PRECIS', 'Conseil fiscal ponctuel, par heure', 12.3456, 19, 3, 'Conseil précis')");
    const struct {
        int client;
        double tva;
    } cases[] = {{1, 19.0}, {2, 0.0}};
    // The numbers are raised before each case, so the two new notes are expected to be 3 and 4.
    // They are checked on screen and then used to read the notes back.
    int number = 2;
    for (const auto& c : cases) {
        // A fresh list is built for each case and freed at the end of that loop pass.
        std::unique_ptr<ListScreen> list(createSalesDocumentList(creditNoteKind()));
        showActive(list.get());
        EXPECT_EQ(list->windowTitle(), "Avoirs Clients");
        ++number;
        onNextActiveModal([&](QWidget* w) {
            auto* edit = qobject_cast<Tfrmfactureavoirmaj*>(w);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->windowTitle(), "Avoir Client");
            EXPECT_EQ(shown(edit, "NFACTURE"), QString::number(number));
            // The client is typed by its code. Return looks it up and fills the identity, which
            // must match the database.
            typeInto(edit->clientEdit(), QString::number(c.client));
            key(Qt::Key_Return);
            EXPECT_EQ(shown(edit, "IDENTITE"), stored(QStringLiteral("select identite from client where client = %1")
                                                          .arg(c.client)).toString());
            edit->grid()->setFocus(Qt::MouseFocusReason);
            // The new note has no lines, so focusing its grid starts a line being inserted.
            ASSERT_EQ(noteLines.state(), db::Dataset::State::Insert);
            // Typed in lower case, "precis" still finds the article PRECIS.
            type("precis");
            key(Qt::Key_Return);
            EXPECT_EQ(noteLines.field("DESIGNATION").asString(), "Conseil précis");
            EXPECT_DOUBLE_EQ(noteLines.field("PRIX").asDouble(), 12.3456) << "the full price";
            EXPECT_DOUBLE_EQ(noteLines.field("TVA").asDouble(), c.tva);
            EXPECT_DOUBLE_EQ(noteLines.field("TVAREEL").asDouble(), 19.0);
            key(Qt::Key_Return); // the designation as it is
            // Quantity 10 at 12.3456 gives 123.456 before tax. 19% of that is 23.45664, kept as
            // 23.457. TVAREEL stays 19 for the exempt client too, so both cases expect the same
            // header values.
            type("10");
            key(Qt::Key_Return);
            key(Qt::Key_Return); // the price as it is: the line is saved, a new one begins
            EXPECT_EQ(noteLines.state(), db::Dataset::State::Insert);
            // Down from the new empty line leaves a single row, so the empty line is not kept.
            key(Qt::Key_Down);
            EXPECT_EQ(noteLines.rowCount(), 1);
            key(Qt::Key_F10);
        });
        // Opens the modal edit screen handled by the callback registered above.
        list->BtnAjouterClick();
        EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
        const QString where = QStringLiteral(" from cliavoir where nfacture = %1").arg(number);
        EXPECT_EQ(stored("select client" + where).toInt(), c.client);
        EXPECT_DOUBLE_EQ(stored("select htaxe" + where).toDouble(), 123.456);
        EXPECT_DOUBLE_EQ(stored("select tvareel" + where).toDouble(), 23.457);
        // The line records the current month.
        EXPECT_EQ(stored("select mois from cliavoirdetail where nfacture = " + QString::number(number)).toInt(),
                  QDate::currentDate().month());
    }
}

// "Selection Fre" lists the client's invoices; the two marked by a double-click give their lines.
TEST_F(CreditQuoteScreenTest, SelectionFreCopiesTheLinesOfTheMarkedInvoices)
{
    std::unique_ptr<ListScreen> list(createSalesDocumentList(creditNoteKind()));
    showActive(list.get());
    // Note 1 is made current, so Modifier opens it.
    ASSERT_TRUE(notes.locate("NFACTURE", 1)); // LABORATOIRES YASMINE, one line
    onNextActiveModal([&](QWidget* w) {
        auto* edit = qobject_cast<Tfrmfactureavoirmaj*>(w);
        ASSERT_NE(edit, nullptr);
        // The invoice selection opens as a modal from inside the edit screen, so its handler is
        // registered before Selection Fre is clicked.
        onNextActiveModal([&](QWidget* s) {
            auto* selection = qobject_cast<TFrmfactureselectSelect*>(s);
            ASSERT_NE(selection, nullptr);
            EXPECT_EQ(selection->windowTitle(), "Factures Client");
            ASSERT_EQ(selection->items().rowCount(), 2); // invoices 1 and 5
            for (int row : {0, 1}) {
                selection->items().setCurrentRow(row);
                // toggleCurrent marks the current row, as a double-click does. Both rows end up
                // marked.
                selection->toggleCurrent();
            }
            QTest::mouseClick(selection->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(edit->findChild<QPushButton*>("Selection Fre"), Qt::LeftButton);
        // The note's own line plus three copied from the two invoices makes four.
        EXPECT_EQ(noteLines.rowCount(), 4);
        EXPECT_EQ(edit->totalText("HTAXE"), "3 750.000");
        // validate saves the note and closes the edit screen, which ends BtnModifierClick.
        edit->validate();
    });
    list->BtnModifierClick();
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(stored("select count(*) from cliavoirdetail where nfacture = 1 and designation <> ''").toInt(), 4);
    // No invoice is still marked once its lines have been copied.
    EXPECT_EQ(stored("select count(*) from clifacture where selection = 'O'").toInt(), 0);
}

// "Facturer" says the new invoice's number and opens it; on a quote already invoiced it asks first.
TEST_F(CreditQuoteScreenTest, FacturerMakesTheInvoiceOpensItAndAsksBeforeASecondOne)
{
    std::unique_ptr<ListScreen> list(createQuoteList());
    showActive(list.get());
    // Quote 2 is made current, so Facturer invoices it.
    ASSERT_TRUE(list->dataset().locate("NFACTURE", 2));
    onNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        // The message names the new invoice. Pressing Ok opens that invoice, so its handler is
        // registered first, inside this one.
        EXPECT_EQ(box->text(), "Le devis N° 2 est facturé : facture N° 8.");
        onNextActiveModal([&](QWidget* e) {
            auto* invoice = qobject_cast<TFRMfactureMAJ*>(e);
            ASSERT_NE(invoice, nullptr);
            EXPECT_EQ(shown(invoice, "NFACTURE"), "8");
            EXPECT_EQ(shown(invoice, "IDENTITE"), "ARIANA DISTRIBUTION");
            EXPECT_EQ(invoice->lines().rowCount(), 2);
            EXPECT_EQ(invoice->totalText("TOTAL"), "8 048.760");
            // Cancel closes the invoice screen without changing the invoice that was just made.
            QTest::mouseClick(invoice->cancelButton(), Qt::LeftButton);
        });
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(list->findChild<QPushButton*>("Facturer"), Qt::LeftButton);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    // The invoice carries the same total as the quote it came from.
    EXPECT_DOUBLE_EQ(stored("select total from clifacture where nfacture = 8").toDouble(),
                     stored("select total from clientdevis where nfacture = 2").toDouble());

    // A second Facturer on the same quote must ask first. The answer No is clicked.
    onNextModal([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Confirmation");
        EXPECT_TRUE(box->text().startsWith("Le devis N° 2 a déjà été facturé (facture N° 8).")) << box->text().toStdString();
        box->button(QMessageBox::No)->click();
    });
    QTest::mouseClick(list->findChild<QPushButton*>("Facturer"), Qt::LeftButton);
    // Still eight invoices: the No made none.
    EXPECT_EQ(stored("select count(*) from clifacture").toInt(), 8) << "No: no second invoice";
    EXPECT_FALSE(ds("ifacture").isOpen()) << "the invoices are left as they were found";
}

// Both lists open from the ribbon inside the main window and close again; the quote's edit screen
// has its own captions and no invoice selection.
TEST_F(CreditQuoteScreenTest, TheRibbonEntriesOpenBothListsAndClosingThemClosesTheirDatasets)
{
    registerCreditNoteScreens();
    registerQuoteScreens();
    // The main window asks for a login when shown. The wait below polls handOver for up to 5000 ms
    // until that login is accepted.
    logInAsAdministratorWhenAsked();
    TFRMMAIN window;
    window.resize(1200, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([] { return handOver().loginAccepted; }, 5000));
    const struct {
        const char* entry;
        const char* className;
        const char* dataset;
    } entries[] = {{"Avoirs Clients", "TFrmfactureavoir", "ifactureavoir"},
                   {" Factures Proforma", "TFrmclientdevis", "idevisclient"}};
    for (const auto& e : entries) {
        QToolButton* entry = window.button(e.entry);
        ASSERT_NE(entry, nullptr) << e.entry;
        QTest::mouseClick(entry, Qt::LeftButton);
        const QList<QMdiSubWindow*> open = window.mdiArea()->subWindowList();
        ASSERT_EQ(open.size(), 1) << e.entry;
        auto* list = qobject_cast<ListScreen*>(open.first()->widget());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->objectName(), e.className);
        // Each list opens its dataset on the two rows of the test data.
        EXPECT_EQ(ds(e.dataset).rowCount(), 2) << e.entry;
        // Only the quote list gets the extra checks on captions, the Facturer button and its edit
        // screen.
        if (QString(e.className) == "TFrmclientdevis") {
            EXPECT_EQ(list->windowTitle(), "Devis Clients");
            EXPECT_EQ(list->grid()->model()->headerData(0, Qt::Horizontal).toString(), "N°Devis");
            EXPECT_NE(list->findChild<QPushButton*>("Facturer"), nullptr);
            onNextActiveModal([](QWidget* w) {
                EXPECT_EQ(w->objectName(), "Tfrmclientdevismaj");
                EXPECT_EQ(w->windowTitle(), "Facture Proforma");
                EXPECT_EQ(w->findChild<QPushButton*>("Selection Fre"), nullptr);
                QStringList boxes;
                for (auto* box : w->findChildren<QGroupBox*>())
                    boxes << box->title();
                EXPECT_TRUE(boxes.contains("Détails Facture Proforma")) << boxes.join('|').toStdString();
                static_cast<QDialog*>(w)->reject();
            });
            list->BtnModifierClick();
        }
        open.first()->close();
        // qWait processes pending events, so work deferred by closing has run before the
        // subwindows and the dataset are checked.
        QTest::qWait(20);
        EXPECT_TRUE(window.mdiArea()->subWindowList().isEmpty());
        EXPECT_FALSE(ds(e.dataset).isOpen());
    }
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    // handOver is reset so the accepted login does not carry into later tests.
    handOver() = HandOver{};
}
