// The credit-note and quote screens driven by keys over the demonstration database, "Selection
// Fre" and "Facturer", and both lists opened from the ribbon of the main window.
#include "active_modal.h"
#include "avoir_screens.h"
#include "data_grid.h"
#include "facture_screens.h"
#include "frm_main.h"
#include "handover.h"
#include "line_grid.h"
#include "list_screen.h"
#include "quote_kind.h"
#include "quote_screens.h"
#include "sales_module.h"
#include "main_window_fixture.h"
#include "screen_fixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// The fixture keeps the credit-note headers and their lines as named datasets, so the tests can
// assert on the rows the edit screen fills while it is still open.
struct CreditQuoteScreenTest : ScreenTest {
    db::Dataset& notes = ds("ifactureavoir");
    db::Dataset& noteLines = ds("Ifactureavoirdetail");

};

} // namespace

// A new credit note typed with keys: the client chosen by its code, a typed service bringing its
// short name, its rate and its full price; an exempt client's line is at TVA 0 and keeps the
// service's rate as its real one.
TEST_F(CreditQuoteScreenTest, ATypedServiceGivesTheShortNameTheRateAndTheFullPrice)
{
    // The service's code is upper case and its "libelle" differs from its designation. Typing
    // "precis" therefore checks that the code is found regardless of case, and that the short
    // name, not the long designation, reaches the line.
    base.exec("insert into article (article, designation, prix, tva, retenue, libelle) "
              "values ('PRECIS', 'Conseil fiscal ponctuel, par heure', 12.3456, 19, 3, 'Conseil précis')");
    // Client 1 is charged VAT at 19 %, while client 2 is exempt and its line's TVA must be 0.
    const struct {
        int client;
        double tva;
    } cases[] = {{1, 19.0}, {2, 0.0}};
    // The counter is raised before each pass, so the first credit note created expects number 3
    // and the second expects 4. This follows the two credit notes of the demonstration database.
    int number = 2;
    for (const auto& c : cases) {
        // Each pass builds a fresh list, so the number the edit screen proposes is read again
        // after the previous pass saved its credit note.
        std::unique_ptr<ListScreen> list(createSalesDocumentList(creditNoteKind()));
        showActive(list.get());
        EXPECT_EQ(list->windowTitle(), "Avoirs Clients");
        ++number;
        // The handler is registered before BtnAjouterClick because the edit dialog runs modally
        // inside that call. All of its checks happen while the click is still pending.
        onNextActiveModal([&](QWidget* w) {
            auto* edit = qobject_cast<Tfrmfactureavoirmaj*>(w);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->windowTitle(), "Avoir Client");
            EXPECT_EQ(shown(edit, "NFACTURE"), QString::number(number));
            typeInto(edit->clientEdit(), QString::number(c.client));
            // Return on the client code looks the client up, which is what makes IDENTITE show the
            // client's name.
            key(Qt::Key_Return);
            EXPECT_EQ(shown(edit, "IDENTITE"), scalar(QStringLiteral("select identite from client where client = %1")
                                                          .arg(c.client)).toString());
            // Giving focus to the empty grid starts a new line, which the next assertion requires
            // to be in Insert.
            edit->grid()->setFocus(Qt::MouseFocusReason);
            ASSERT_EQ(noteLines.state(), db::Dataset::State::Insert);
            type("precis");
            key(Qt::Key_Return);
            EXPECT_EQ(noteLines.field("DESIGNATION").asString(), "Conseil précis");
            EXPECT_DOUBLE_EQ(noteLines.field("PRIX").asDouble(), 12.3456) << "the full price";
            EXPECT_DOUBLE_EQ(noteLines.field("TVA").asDouble(), c.tva);
            // The line's real rate stays at 19 for both clients. Only TVA drops to 0 for the
            // exempt one.
            EXPECT_DOUBLE_EQ(noteLines.field("TVAREEL").asDouble(), 19.0);
            key(Qt::Key_Return); // the designation as it is
            type("10");
            key(Qt::Key_Return);
            // The key sequence is: keep the designation, type quantity 10, keep the price. That
            // last Return saves the line and opens the next empty one.
            key(Qt::Key_Return); // the price as it is: the line is saved, a new one begins
            EXPECT_EQ(noteLines.state(), db::Dataset::State::Insert);
            // Down on the untouched new line drops it, so only the saved line is counted.
            key(Qt::Key_Down);
            EXPECT_EQ(noteLines.rowCount(), 1);
            // F10 validates and closes the dialog, which lets BtnAjouterClick return.
            key(Qt::Key_F10);
        });
        list->BtnAjouterClick();
        EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
        const QString where = QStringLiteral(" from cliavoir where nfacture = %1").arg(number);
        EXPECT_EQ(scalar("select client" + where).toInt(), c.client);
        // The quantity and the unrounded price give 10 × 12.3456 = 123.456, so the four decimals
        // of the price must survive into the line.
        EXPECT_DOUBLE_EQ(scalar("select htaxe" + where).toDouble(), 123.456);
        // The real VAT is 123.456 × 0.19 = 23.45664, kept to three decimals as 23.457. The figure
        // is expected for the exempt client too, because TVAREEL holds the service's rate.
        EXPECT_DOUBLE_EQ(scalar("select tvareel" + where).toDouble(), 23.457);
        // The saved line records the month of the day the test runs.
        EXPECT_EQ(scalar("select mois from cliavoirdetail where nfacture = " + QString::number(number)).toInt(),
                  QDate::currentDate().month());
    }
}

// Both lists offer the invoices' menu, whose delivery-note and invoice entries do nothing; both edit
// screens have the line buttons, under the grid in the lines' box and on the grid's menu: a line
// added and left empty goes, "Modifier" puts the current line in edit, "Suprimer" asks and
// deletes it, and the totals follow.
TEST_F(CreditQuoteScreenTest, TheLineButtonsAndTheMenusOfBothKinds)
{
    // "kept" and "htaxe" describe document 2 after its first line is deleted. The quote's total
    // uses a non-breaking space as the thousands separator.
    const struct {
        const SalesDocumentKind* kind;
        const char* lines;
        const char* table;
        const char* kept; // document 2's line left after its first is deleted
        const char* htaxe;
    } kinds[] = {{&creditNoteKind(), "Ifactureavoirdetail", "cliavoirdetail", "FORMATION", "450.000"},
                 {&quoteKind(), "idevisclientdetail", "clidevisdetail", "MAINT-INFO", "4\u00a0104.000"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind->listClass.toStdString());
        // Quotes have their own list constructor. Credit notes go through the generic
        // sales-document list with their kind.
        std::unique_ptr<ListScreen> list(k.kind == &quoteKind() ? createQuoteList() : createSalesDocumentList(*k.kind));
        showActive(list.get());
        EXPECT_EQ(texts(list->actions()), QStringList({"Ajouter", "Modifier", "Supprimer", "Visualiser BL",
                                                       "Imprimer BL", "Visualiser Fact", "Imprimer Fact", "Fermer"}));
        // The delivery-note and invoice entries are triggered to show that they neither close the
        // list nor log an error.
        for (QAction* a : list->actions())
            if (a->text().endsWith(" BL") || a->text().endsWith(" Fact"))
                a->trigger();
        EXPECT_TRUE(list->isVisible());

        db::Dataset& lines = ds(k.lines);
        ASSERT_TRUE(list->dataset().locate("NFACTURE", 2));
        onNextActiveModal([&](QWidget* w) {
            auto* edit = qobject_cast<Tfrmfactureavoirmaj*>(w);
            ASSERT_NE(edit, nullptr);
            LineGrid* grid = edit->grid();
            EXPECT_EQ(texts(grid->actions()), QStringList({"Ajouter", "Modifier", "Suprimer"}));
            QWidget* buttons = edit->findChild<QWidget*>("lineButtons");
            ASSERT_NE(buttons, nullptr);
            auto* box = qobject_cast<QGroupBox*>(buttons->parentWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->title(), k.kind->linesBox);
            // Document 2 has two lines in both tables, so the added line lands on row 2.
            ASSERT_EQ(lines.rowCount(), 2);

            QTest::mouseClick(buttons->findChild<QPushButton*>("Ajouter"), Qt::LeftButton);
            EXPECT_EQ(lines.state(), db::Dataset::State::Insert);
            EXPECT_EQ(lines.currentRow(), 2);
            EXPECT_EQ(grid->currentIndex().column(), 0) << "on the service code";
            // Up on a new line where nothing was typed cancels it, and the count returns to two.
            key(Qt::Key_Up); // nothing typed: the new line goes
            EXPECT_EQ(lines.rowCount(), 2);

            lines.first();
            QTest::mouseClick(buttons->findChild<QPushButton*>("Modifier"), Qt::LeftButton);
            EXPECT_EQ(lines.state(), db::Dataset::State::Edit);
            // The edit is cancelled so that the deletion that follows starts from a browsing
            // dataset.
            lines.cancel();
            // The answer to the deletion's question is set before the menu action is triggered,
            // since that action asks it modally.
            answerNextQuestion(true);
            // The current line is the first one, placed there by lines.first() above, so the
            // remaining line is the one named in "kept".
            grid->actions().at(2)->trigger(); // "Suprimer" of the menu
            EXPECT_EQ(lines.rowCount(), 1);
            EXPECT_EQ(edit->totalText("HTAXE"), k.htaxe);
            edit->validate();
        });
        list->BtnModifierClick();
        EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
        // list() concatenates the remaining articles. With one row left it equals that single
        // code.
        EXPECT_EQ(scalar(QStringLiteral("select list(article) from %1 where nfacture = 2").arg(k.table)).toString(), k.kept);
    }
}

// "Selection Fre" lists the client's invoices; the two marked by a double-click give their lines.
TEST_F(CreditQuoteScreenTest, SelectionFreCopiesTheLinesOfTheMarkedInvoices)
{
    std::unique_ptr<ListScreen> list(createSalesDocumentList(creditNoteKind()));
    showActive(list.get());
    // Credit note 1 starts with one line.
    ASSERT_TRUE(notes.locate("NFACTURE", 1)); // LABORATOIRES YASMINE, one line
    onNextActiveModal([&](QWidget* w) {
        auto* edit = qobject_cast<Tfrmfactureavoirmaj*>(w);
        ASSERT_NE(edit, nullptr);
        onNextActiveModal([&](QWidget* s) {
            auto* selection = qobject_cast<TFrmfactureselectSelect*>(s);
            ASSERT_NE(selection, nullptr);
            EXPECT_EQ(selection->windowTitle(), "Factures Client");
            // Only the client's invoices are listed: two of them.
            ASSERT_EQ(selection->items().rowCount(), 2); // invoices 1 and 5
            DataGrid* grid = selection->grid();
            // Each row is first made current by a click, then marked by the double-click.
            for (int row : {0, 1}) {
                const QRect cell = grid->visualRect(grid->model()->index(row, 0));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            }
            EXPECT_EQ(scalar("select count(*) from clifacture where selection = 'O' and nfacture in (1, 5)").toInt(), 2)
                << "each mark is stored at once";
            QTest::mouseClick(selection->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(edit->findChild<QPushButton*>("Selection Fre"), Qt::LeftButton);
        // The one existing line plus three lines copied from the two marked invoices gives four.
        EXPECT_EQ(noteLines.rowCount(), 4);
        EXPECT_EQ(edit->totalText("HTAXE"), "3\u00a0750.000");
        edit->validate();
    });
    list->BtnModifierClick();
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    // Counting non-empty designations checks that the four lines were saved with their text.
    EXPECT_EQ(scalar("select count(*) from cliavoirdetail where nfacture = 1 and designation <> ''").toInt(), 4);
    // Saving clears every invoice's selection mark, not only the two used.
    EXPECT_EQ(scalar("select count(*) from clifacture where selection = 'O'").toInt(), 0);
}

// "Facturer" says the new invoice's number and opens it; on a quote already invoiced it asks first.
TEST_F(CreditQuoteScreenTest, FacturerMakesTheInvoiceOpensItAndAsksBeforeASecondOne)
{
    std::unique_ptr<ListScreen> list(createQuoteList());
    showActive(list.get());
    ASSERT_TRUE(list->dataset().locate("NFACTURE", 2));
    // A plain modal catches the information box. The invoice edit screen opens only after Ok, so
    // its handler is registered inside this one.
    onNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Le devis N° 2 est facturé : facture N° 8.");
        onNextActiveModal([&](QWidget* e) {
            auto* invoice = qobject_cast<TFRMfactureMAJ*>(e);
            ASSERT_NE(invoice, nullptr);
            EXPECT_EQ(shown(invoice, "NFACTURE"), "8");
            EXPECT_EQ(shown(invoice, "IDENTITE"), "ARIANA DISTRIBUTION");
            EXPECT_EQ(invoice->lines().rowCount(), 2);
            EXPECT_EQ(invoice->totalText("TOTAL"), "8\u00a0048.760");
            QTest::mouseClick(invoice->cancelButton(), Qt::LeftButton);
        });
        // Clicking Ok is what lets Facturer go on to open the new invoice.
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(list->findChild<QPushButton*>("Facturer"), Qt::LeftButton);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    // The invoice carries the same total as the quote it was made from.
    EXPECT_DOUBLE_EQ(scalar("select total from clifacture where nfacture = 8").toDouble(),
                     scalar("select total from clientdevis where nfacture = 2").toDouble());

    // The second Facturer on the same quote asks for confirmation first. Answering No must create
    // nothing.
    onNextModal([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Confirmation");
        EXPECT_TRUE(box->text().startsWith("Le devis N° 2 a déjà été facturé (facture N° 8).")) << box->text().toStdString();
        box->button(QMessageBox::No)->click();
    });
    QTest::mouseClick(list->findChild<QPushButton*>("Facturer"), Qt::LeftButton);
    // There were seven invoices before the first Facturer, so eight means no second invoice was
    // made.
    EXPECT_EQ(scalar("select count(*) from clifacture").toInt(), 8) << "No: no second invoice";
    // The invoices dataset opened to make or show the invoice is closed again.
    EXPECT_FALSE(ds("ifacture").isOpen()) << "the invoices are left as they were found";
}

// Both lists open from the ribbon inside the main window and close again; the quote's edit screen
// has its own captions and no invoice selection.
TEST_F(CreditQuoteScreenTest, TheRibbonEntriesOpenBothListsAndClosingThemClosesTheirDatasets)
{
    // Both screen kinds are registered before the logged-in main window is built.
    registerCreditNoteScreens();
    registerQuoteScreens();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    const struct {
        const char* entry;
        const char* className;
        const char* dataset;
    } entries[] = {{"Avoirs Clients", "TFrmfactureavoir", "ifactureavoir"},
                   {" Factures Proforma", "TFrmclientdevis", "idevisclient"}};
    for (const auto& e : entries) {
        auto* list = main.openScreen<ListScreen>(e.entry);
        ASSERT_NE(list, nullptr) << e.entry;
        EXPECT_EQ(list->objectName(), e.className);
        // Each demonstration table holds two documents.
        EXPECT_EQ(ds(e.dataset).rowCount(), 2) << e.entry;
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
                // Rejecting closes the quote's edit screen without saving.
                static_cast<QDialog*>(w)->reject();
            });
            list->BtnModifierClick();
        }
        // The short wait lets the subwindow's close complete before the frames and the dataset are
        // checked.
        main.frames().first()->close();
        QTest::qWait(20);
        EXPECT_TRUE(main.frames().isEmpty());
        EXPECT_FALSE(ds(e.dataset).isOpen());
    }
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

// A right-click on any of the three document entries of the ribbon offers the credit notes and the
// quotes; each opens its list once in the main window, a second choice brings it forward.
TEST_F(CreditQuoteScreenTest, TheDocumentMenuOfTheRibbonOpensTheCreditNotesAndTheQuotes)
{
    registerCreditNoteScreens();
    registerQuoteScreens();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    // Gives the object names of the open subwindows in the main window's frame order.
    const auto openScreens = [&] {
        QStringList names;
        for (QMdiSubWindow* sub : main.frames())
            names << sub->widget()->objectName();
        return names;
    };
    const struct {
        const char* entry;
        const char* choice;
        QStringList open;
    } cases[] = {{" Factures Clients", "Avoirs Clients", {"TFrmfactureavoir"}},
                 {"Avoirs Clients", "Factures Proforma/Devis", {"TFrmfactureavoir", "TFrmclientdevis"}},
                 {" Factures Proforma", "Avoirs Clients", {"TFrmfactureavoir", "TFrmclientdevis"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        QToolButton* button = main.window().button(QString::fromUtf8(c.entry));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), "Cliquer Avec le Bouton Droit pour Accéder aux avoirs");
        const QPoint at(10, 10);
        // A synthetic right-click at one point inside the button, with its global position derived
        // from the same point.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, button->mapToGlobal(at));
        QApplication::sendEvent(button, &rightClick);
        // The document menu is taken from the popup that the right-click left open.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "the right-click shows the document menu";
        EXPECT_EQ(texts(menu->actions()), QStringList({"Avoirs Clients", "Factures Proforma/Devis"}));
        QAction* choice = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == QString::fromUtf8(c.choice))
                choice = a;
        ASSERT_NE(choice, nullptr);
        // Clicking the centre of the chosen action's rectangle selects it, and the menu closes.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(choice).center());
        QTest::qWait(20);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(openScreens(), c.open);
        // The chosen list, new or already open, must be the active subwindow.
        EXPECT_EQ(main.window().mdiArea()->activeSubWindow()->widget()->objectName(),
                  QString::fromUtf8(c.choice) == "Avoirs Clients" ? "TFrmfactureavoir" : "TFrmclientdevis");
    }
    // Every open list is closed. After the wait, both the credit-note and the quote datasets must
    // be closed.
    for (QMdiSubWindow* sub : main.frames())
        sub->close();
    QTest::qWait(20);
    EXPECT_TRUE(main.frames().isEmpty());
    EXPECT_FALSE(ds("ifactureavoir").isOpen());
    EXPECT_FALSE(ds("idevisclient").isOpen());
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}
