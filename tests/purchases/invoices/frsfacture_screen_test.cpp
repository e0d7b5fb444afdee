// The purchase invoice screens driven by keys over the demonstration database (invoice 1: PAP-A4
// and TONER-HP from supplier 1; invoice 2: PC-PORT from supplier 2), and opened from the ribbon.
#include "active_modal.h"
#include "date_range_dialog.h"
#include "frm_main.h"
#include "frsfacture_screens.h"
#include "handover.h"
#include "line_grid.h"
#include "list_screen.h"
#include "preview_dialog.h"
#include "product_screens.h"
#include "purchases_module.h"
#include "main_window_fixture.h"
#include "screen_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

struct FrsFactureScreenTest : ScreenTest {
    // References to the datasets the invoice screens work on. The tests read their state, rows and
    // fields while a screen is open.
    db::Dataset& invoices = ds("ifrsfacture");
    db::Dataset& lines = ds("ifrsfacturedetail");

    // Moves the grid's current cell without a key press.
    static void goTo(TfrmfacturefournisseurMaj& edit, int row, int column)
    {
        edit.grid()->setCurrentIndex(edit.grid()->model()->index(row, column));
    }
    // Opens the invoice with "Modifier", the focus in its lines grid on the first line.
    void modify(int invoice, std::function<void(TfrmfacturefournisseurMaj&)> act)
    {
        // The handler is registered before BtnModifierClick, since the edit screen runs modally
        // inside that call. The list must be placed on the invoice first, because "Modifier" acts
        // on the list's current row.
        std::unique_ptr<ListScreen> list(createFrsFactureList());
        showActive(list.get());
        ASSERT_TRUE(invoices.locate("NFACTURE", invoice));
        onNextActiveModal([&](QWidget* w) {
            auto* edit = qobject_cast<TfrmfacturefournisseurMaj*>(w);
            ASSERT_NE(edit, nullptr);
            // The focus is given as a click would give it, so the grid's focus handling runs and
            // the first line becomes current.
            edit->grid()->setFocus(Qt::MouseFocusReason);
            goTo(*edit, 0, 0);
            act(*edit);
        });
        list->BtnModifierClick();
    }
    // A new line after the last one, the cursor on its code.
    void newLine(TfrmfacturefournisseurMaj& edit)
    {
        // Down from the last line appends a line, and the dataset enters Insert.
        goTo(edit, lines.rowCount() - 1, 0);
        key(Qt::Key_Down);
        ASSERT_EQ(lines.state(), db::Dataset::State::Insert);
    }
    // As the window system gives the focus back after the product list.
    static void backFromTheList(TfrmfacturefournisseurMaj& edit)
    {
        // After the product list closes, the edit screen is activated again and the grid
        // refocused, as the window system would do.
        edit.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
        edit.grid()->setFocus(Qt::MouseFocusReason);
    }
    // Joins the reported errors so a failing check prints them.
    QString noErrors() const { return errors.messages.join('\n'); }
};

} // namespace

// A new invoice: its number, the supplier typed, the header saved on entering the lines, a typed
// product without its price, and the totals the database keeps.
TEST_F(FrsFactureScreenTest, ANewInvoiceTakesItsSupplierAndATypedProductWithoutItsPrice)
{
    std::unique_ptr<ListScreen> list(createFrsFactureList());
    showActive(list.get());
    EXPECT_EQ(list->windowTitle(), "Factures Fournisseur");
    // The list opens placed on its last invoice, number 2.
    EXPECT_EQ(invoices.field("NFACTURE").asInteger(), 2) << "placed on the last invoice";
    onNextActiveModal([&](QWidget* w) {
        auto* edit = qobject_cast<TfrmfacturefournisseurMaj*>(w);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->windowTitle(), "Facture Fournisseur");
        // The new invoice is numbered one past the highest, 2 + 1 = 3, and dated today.
        EXPECT_EQ(shown(edit, "NFACTURE"), "3");
        EXPECT_EQ(edit->findChild<QDateEdit*>("DATELE")->date(), QDate::currentDate());
        // The reference is typed in lower case and stored in capitals, as checked after the screen
        // closes.
        typeInto(edit->findChild<QLineEdit*>("REFERENCE"), "si-26-0400");
        key(Qt::Key_Return);
        // Return on the reference moves the focus to the supplier code.
        EXPECT_EQ(QApplication::focusWidget(), edit->supplierEdit());
        type("2");
        key(Qt::Key_Return);
        // Supplier 2's name, address, city and postal code are copied onto the invoice.
        EXPECT_EQ(shown(edit, "NOM"), "SFAX INFORMATIQUE");
        EXPECT_EQ(shown(edit, "ADRESSE"), "RUE HABIB MAAZOUN 17");
        EXPECT_EQ(shown(edit, "VILLE"), "SFAX");
        EXPECT_EQ(shown(edit, "CPOSTALE"), "3000");

        edit->grid()->setFocus(Qt::MouseFocusReason);
        // Entering the lines grid saves the header before any line exists.
        EXPECT_EQ(scalar("select nom from frsfacture where nfacture = 3").toString(), "SFAX INFORMATIQUE")
            << "entering the lines saves the invoice";
        ASSERT_EQ(lines.state(), db::Dataset::State::Insert);
        type("pap-a4");
        key(Qt::Key_Return);
        // The typed code is stored in capitals. The designation and the 19 % rate come from the
        // product, but the price stays 0.
        EXPECT_EQ(lines.field("ARTICLE").asString(), "PAP-A4");
        EXPECT_EQ(lines.field("DESIGNATION").asString(), "RAMETTE PAPIER A4 80G");
        EXPECT_DOUBLE_EQ(lines.field("TVA").asDouble(), 19.0);
        EXPECT_DOUBLE_EQ(lines.field("PRIX").asDouble(), 0.0) << "a typed code leaves the price";
        // After the code, the cursor moves on to the designation, column 1.
        EXPECT_EQ(edit->grid()->currentIndex().column(), 1);
        // Each value is typed and followed by Return, moving one column right. An empty value
        // keeps what the cell holds.
        for (const char* value : {"", "10", "11.5", "", ""}) { // designation, quantity, price, discount, rate
            type(value);
            key(Qt::Key_Return);
        }
        // Enter on the rate, the last column, saves the line and begins a new one on the code.
        EXPECT_EQ(lines.rowCount(), 2) << "Enter on the rate saves the line and begins another";
        EXPECT_EQ(lines.state(), db::Dataset::State::Insert);
        EXPECT_EQ(edit->grid()->currentIndex().column(), 0);
        key(Qt::Key_Up);
        // Up from the new, empty line leaves it, and it is dropped rather than saved.
        EXPECT_EQ(lines.rowCount(), 1) << "the empty line is dropped";
        // 10 × 11.500 = 115.000 before tax. 19 % of that is 21.850. With the 1.000 stamp duty, the
        // total is 137.850.
        EXPECT_EQ(edit->totalText("HTAXE"), "115.000");
        EXPECT_EQ(edit->totalText("TVA"), "21.850");
        EXPECT_EQ(shown(edit, "TIMBRE"), "1.000") << "the company's stamp duty";
        EXPECT_EQ(edit->totalText("TOTAL"), "137.850");
        // F10 validates the invoice and closes the screen.
        key(Qt::Key_F10);
    });
    QTest::mouseClick(list->findChild<QPushButton*>("Ajouter"), Qt::LeftButton);
    EXPECT_TRUE(errors.messages.isEmpty()) << noErrors().toStdString();
    EXPECT_EQ(list->focusWidget(), list->findChild<QPushButton*>("Ajouter")) << "the focus back on Ajouter";
    EXPECT_EQ(scalar("select reference from frsfacture where nfacture = 3").toString(), "SI-26-0400");
    EXPECT_EQ(scalar("select count(*) from frsfacturedetail where nfacture = 3").toInt(), 1);
    EXPECT_EQ(scalar("select article from frsfacturedetail where nfacture = 3").toString(), "PAP-A4");
    EXPECT_DOUBLE_EQ(scalar("select total from frsfacture where nfacture = 3").toDouble(), 137.85);
}

// An unknown code opens the product list: the product chosen there brings its price, cut to three
// decimals; a cancelled list copies nothing.
TEST_F(FrsFactureScreenTest, AProductChosenFromTheListBringsItsPriceCutToThreeDecimals)
{
    // A four-decimal price shows the cut: 12.3456 becomes 12.345. Rounding would have given
    // 12.346.
    base.exec("update produit_charge set prix = 12.3456 where code = 'ENTETE'");
    modify(2, [&](TfrmfacturefournisseurMaj& edit) {
        newLine(edit);
        // "ZZ" names no product, so Return opens the product list. Its handler is registered first
        // and chooses ENTETE.
        onNextModal([](QWidget* w) {
            auto* products = qobject_cast<TfrmproduitSelect*>(w);
            ASSERT_NE(products, nullptr);
            ASSERT_TRUE(products->dataset().locate("CODE", "ENTETE"));
            products->choose();
        });
        type("ZZ");
        key(Qt::Key_Return);
        EXPECT_EQ(lines.field("ARTICLE").asString(), "ENTETE");
        EXPECT_EQ(lines.field("DESIGNATION").asString(), "PAPIER A ENTETE (LE MILLE)");
        EXPECT_DOUBLE_EQ(lines.field("PRIX").asDouble(), 12.345);
        EXPECT_DOUBLE_EQ(lines.field("TVA").asDouble(), 19.0);
        backFromTheList(edit);
        key(Qt::Key_Down); // saved; a new line
        ASSERT_EQ(lines.state(), db::Dataset::State::Insert);
        // Three rows: invoice 2's existing line, the ENTETE line and the new one.
        EXPECT_EQ(lines.rowCount(), 3);

        // A cancelled list leaves the code as typed, here "QQ", and copies nothing onto the line.
        onNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        type("QQ");
        key(Qt::Key_Return);
        EXPECT_EQ(lines.field("ARTICLE").asString(), "QQ");
        EXPECT_TRUE(lines.field("DESIGNATION").isNull()) << "nothing copied from the list's current row";
        EXPECT_DOUBLE_EQ(lines.field("PRIX").asDouble(), 0.0);
        // Closing the screen with a line in progress asks whether to save it. No discards the QQ
        // line.
        onNextModal([](QWidget* w) { // "Enregistrer la ligne en cours ?"
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            box->button(QMessageBox::No)->click();
        });
        edit.reject();
    });
    EXPECT_TRUE(errors.messages.isEmpty()) << noErrors().toStdString();
    EXPECT_DOUBLE_EQ(scalar("select prix from frsfacturedetail where nfacture = 2 and lg = 2").toDouble(), 12.345);
    EXPECT_EQ(scalar("select count(*) from frsfacturedetail where nfacture = 2").toInt(), 2);
}

// Enter on the rate of a line without its product neither saves it nor begins another.
TEST_F(FrsFactureScreenTest, EnterOnTheRateOfALineWithoutArticleNeitherSavesNorAppends)
{
    modify(2, [&](TfrmfacturefournisseurMaj& edit) {
        newLine(edit);
        // Return on the empty code opens the product list, which is cancelled here.
        onNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); }); // no product chosen
        key(Qt::Key_Return);
        backFromTheList(edit);
        // Empty designation, quantity 3, empty price, empty discount: four Returns bring the
        // cursor to the rate, column 5.
        for (const char* value : {"", "3", "", ""}) { // to the rate column
            type(value);
            key(Qt::Key_Return);
        }
        EXPECT_EQ(edit.grid()->currentIndex().column(), 5);
        // With no product on the line, Enter on the rate saves nothing and appends nothing. The
        // line stays in Insert, and the cursor stays on the rate.
        key(Qt::Key_Return);
        EXPECT_EQ(lines.state(), db::Dataset::State::Insert);
        EXPECT_EQ(lines.rowCount(), 2) << "no other line";
        EXPECT_EQ(edit.grid()->currentIndex().column(), 5);
        EXPECT_EQ(scalar("select count(*) from frsfacturedetail where nfacture = 2").toInt(), 1);
        // F10 closes the screen. The line without a product is still not in the database.
        key(Qt::Key_F10);
    });
    EXPECT_TRUE(errors.messages.isEmpty()) << noErrors().toStdString();
    EXPECT_EQ(scalar("select count(*) from frsfacturedetail where nfacture = 2").toInt(), 1);
}

// Another code typed on an existing line brings that product's name and rate; the price typed for
// the line stays.
TEST_F(FrsFactureScreenTest, AnotherCodeOnAnExistingLineBringsItsProductsNameAndRate)
{
    base.exec("update produit_charge set tva = 7 where code = 'GASOIL'");
    modify(1, [&](TfrmfacturefournisseurMaj&) {
        type("gasoil");
        key(Qt::Key_Return);
        // An existing line is changed, so the dataset enters Edit, not Insert.
        EXPECT_EQ(lines.state(), db::Dataset::State::Edit);
        EXPECT_EQ(lines.field("DESIGNATION").asString(), "GASOIL SANS SOUFRE (LITRE)");
        EXPECT_DOUBLE_EQ(lines.field("TVA").asDouble(), 7.0);
        // The line's price, 11.5, is kept. Only the name and the rate come from the product.
        EXPECT_DOUBLE_EQ(lines.field("PRIX").asDouble(), 11.5);
        key(Qt::Key_F10);
    });
    EXPECT_TRUE(errors.messages.isEmpty()) << noErrors().toStdString();
    EXPECT_EQ(scalar("select designation from frsfacturedetail where nfacture = 1 and lg = 1").toString(),
              "GASOIL SANS SOUFRE (LITRE)");
    EXPECT_DOUBLE_EQ(scalar("select tva from frsfacturedetail where nfacture = 1 and lg = 1").toDouble(), 7.0);
}

// A supplier payment recorded while the invoice is open keeps its REGLE and mark through a new
// line and "Valider".
TEST_F(FrsFactureScreenTest, ASupplierPaymentSurvivesEditingAndValidatingTheInvoice)
{
    modify(2, [&](TfrmfacturefournisseurMaj& edit) {
        // Another writer sets REGLE and IMPUTATION while the screen is open. Saving the invoice
        // must not write back the values it read earlier.
        base.exec("update frsfacture set regle = 500, imputation = '-->' where nfacture = 2"); // meanwhile
        typeInto(edit.findChild<QLineEdit*>("REFERENCE"), "SI-26-0343");
        edit.grid()->setFocus(Qt::MouseFocusReason);
        newLine(edit);
        // TONER-HP, its own designation kept, quantity 1, price 100, then Return on the discount.
        for (const char* value : {"toner-hp", "", "1", "100"}) {
            type(value);
            key(Qt::Key_Return);
        }
        QTest::mouseClick(edit.okButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(errors.messages.isEmpty()) << noErrors().toStdString();
    EXPECT_DOUBLE_EQ(scalar("select regle from frsfacture where nfacture = 2").toDouble(), 500.0);
    EXPECT_EQ(scalar("select imputation from frsfacture where nfacture = 2").toString(), "-->");
    EXPECT_EQ(scalar("select reference from frsfacture where nfacture = 2").toString(), "SI-26-0343");
    // 2 350.000 less 3 % and 100.000, at 19 %: 2 379.500 and 452.105.
    EXPECT_NEAR(scalar("select total from frsfacture where nfacture = 2").toDouble(), 2831.605, 1e-9);
}

// Another workstation adds and removes invoices while the list is open: "Modifier" and "Suprimer"
// still act on the invoice chosen, and on none when it is gone.
TEST_F(FrsFactureScreenTest, ModifierAndSuprimerActOnTheChosenInvoiceAfterAnotherWorkstationChangedTheList)
{
    // Invoice 3 exists before the list opens, so the list holds 1, 2 and 3.
    base.exec("insert into frsfacture (nfacture, ntype, fournis, nom) values (3, 1, 3, 'STATION SERVICE EL MENZAH')");
    std::unique_ptr<ListScreen> list(createFrsFactureList());
    showActive(list.get());
    ASSERT_TRUE(invoices.locate("NFACTURE", 2));
    // After the list is placed on 2, another workstation adds 4 and deletes 1, so invoice 2's
    // position in the database changes.
    base.exec("insert into frsfacture (nfacture, ntype, fournis) values (4, 1, 4)");
    base.exec("delete from frsfacture where nfacture = 1");
    int edited = 0;
    onNextActiveModal([&](QWidget* w) {
        // The number of the invoice the edit screen opened is recorded, then the screen is closed
        // without saving.
        edited = static_cast<TfrmfacturefournisseurMaj*>(w)->dataset().field("NFACTURE").asInteger();
        static_cast<QDialog*>(w)->reject();
    });
    QTest::mouseClick(list->findChild<QPushButton*>("Modifier"), Qt::LeftButton);
    EXPECT_EQ(edited, 2);
    // 1 is gone and 4 has come, so the re-read list holds 2, 3 and 4.
    EXPECT_EQ(invoices.rowCount(), 3) << "the list was re-read";

    ASSERT_TRUE(invoices.locate("NFACTURE", 3));
    base.exec("insert into frsfacture (nfacture, ntype, fournis) values (5, 1, 4)");
    onNextModal([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        // The confirmation names the invoice chosen, 3, even though 5 was added after the choice.
        EXPECT_EQ(box->text(), "Voulez-vous supprimer la facture N°3 ?");
        box->button(QMessageBox::Yes)->click();
    });
    QTest::mouseClick(list->findChild<QPushButton*>("Suprimer"), Qt::LeftButton);
    EXPECT_EQ(scalar("select count(*) from frsfacture where nfacture = 3").toInt(), 0);
    EXPECT_EQ(scalar("select count(*) from frsfacture").toInt(), 3) << "2, 4 and 5 stay";
    EXPECT_TRUE(errors.messages.isEmpty()) << noErrors().toStdString();

    ASSERT_TRUE(invoices.locate("NFACTURE", 4));
    // Invoice 4 is deleted after being chosen. "Modifier" then reports that it no longer exists
    // instead of opening a screen, so no handler is registered.
    base.exec("delete from frsfacture where nfacture = 4");
    QTest::mouseClick(list->findChild<QPushButton*>("Modifier"), Qt::LeftButton);
    ASSERT_EQ(errors.messages.size(), 1) << "no edit screen: the invoice is gone";
    EXPECT_TRUE(errors.messages.first().contains("n'existe plus")) << noErrors().toStdString();
}

// A supplier code typed and left for "Valider", or validated with F10 from its field, is resolved
// as Enter resolves it: no invoice is saved with a code and another supplier's name. Once the
// screen is closed the list is re-read, on the invoice edited.
TEST_F(FrsFactureScreenTest, ACodeLeftForValiderIsResolvedAndTheListIsReadAgainAfterwards)
{
    std::unique_ptr<ListScreen> list(createFrsFactureList());
    showActive(list.get());
    ASSERT_TRUE(invoices.locate("NFACTURE", 1));
    onNextActiveModal([&](QWidget* w) {
        auto* edit = static_cast<TfrmfacturefournisseurMaj*>(w);
        // Inserted while the screen is open, so the list must be re-read when the screen closes to
        // show invoice 7.
        base.exec("insert into frsfacture (nfacture, ntype, fournis) values (7, 1, 4)"); // another workstation
        // The code is typed without Return. "Valider" resolves it, so supplier 2's name and city
        // are saved with it.
        typeInto(edit->supplierEdit(), "2");
        QTest::mouseClick(edit->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(list->findChild<QPushButton*>("Modifier"), Qt::LeftButton);
    EXPECT_EQ(scalar("select fournis || '|' || nom || '|' || ville from frsfacture where nfacture = 1").toString(),
              "2|SFAX INFORMATIQUE|SFAX");
    EXPECT_EQ(invoices.rowCount(), 3) << "the other workstation's invoice shows";
    // After the re-read, the list is placed back on invoice 1, the one edited.
    EXPECT_EQ(invoices.field("NFACTURE").asInteger(), 1);

    onNextActiveModal([&](QWidget* w) {
        auto* edit = static_cast<TfrmfacturefournisseurMaj*>(w);
        // The new number follows the highest in the re-read list: 7 + 1 = 8.
        EXPECT_EQ(shown(edit, "NFACTURE"), "8");
        typeInto(edit->supplierEdit(), "3");
        // F10 from the supplier field resolves the code as well. The invoice has no line, so it is
        // not kept.
        key(Qt::Key_F10);
    });
    QTest::mouseClick(list->findChild<QPushButton*>("Ajouter"), Qt::LeftButton);
    EXPECT_EQ(scalar("select count(*) from frsfacture where nfacture = 8").toInt(), 0) << "no line: not kept";

    // "Annuler" leaves the code alone: no picker for an unknown one.
    ASSERT_TRUE(invoices.locate("NFACTURE", 2));
    onNextActiveModal([&](QWidget* w) {
        auto* edit = static_cast<TfrmfacturefournisseurMaj*>(w);
        // Code 99 names no supplier. "Annuler" opens no picker, and the invoice keeps supplier 2.
        typeInto(edit->supplierEdit(), "99");
        QTest::mouseClick(edit->cancelButton(), Qt::LeftButton);
    });
    QTest::mouseClick(list->findChild<QPushButton*>("Modifier"), Qt::LeftButton);
    EXPECT_EQ(scalar("select fournis from frsfacture where nfacture = 2").toInt(), 2);
    EXPECT_TRUE(errors.messages.isEmpty()) << noErrors().toStdString();
}

// The lines are read again each time an invoice is opened: a line another workstation added since
// the invoice was last open shows.
TEST_F(FrsFactureScreenTest, AnInvoiceOpenedAgainShowsTheLinesAddedMeanwhile)
{
    int shownLines = 0;
    modify(2, [&](TfrmfacturefournisseurMaj& edit) {
        shownLines = lines.rowCount();
        edit.reject();
    });
    EXPECT_EQ(shownLines, 1);
    // The line is inserted directly, as another workstation would add it, between the two
    // openings.
    base.exec("insert into frsfacturedetail (nfacture, lg, article, designation, quantite, prix, remise, tva) "
              "values (2, 2, 'GASOIL', 'GASOIL SANS SOUFRE (LITRE)', 10, 2.205, 0, 19)");
    modify(2, [&](TfrmfacturefournisseurMaj& edit) {
        shownLines = lines.rowCount();
        edit.reject();
    });
    EXPECT_EQ(shownLines, 2);
    EXPECT_TRUE(errors.messages.isEmpty()) << noErrors().toStdString();
}

TEST_F(FrsFactureScreenTest, TheRibbonOpensTheListAndThePurchasesReportAndClosesThem)
{
    // The purchase invoice screens are registered so the ribbon can open them.
    registerPurchaseInvoiceScreens();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    auto* list = main.openScreen<ListScreen>("Factures Achats");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "TFrmfacturefournisseur");
    EXPECT_EQ(invoices.rowCount(), 2);
    QStringList menu;
    // Separators are skipped, so `menu` holds only the named actions, in order.
    for (QAction* a : list->actions()) {
        if (a->isSeparator())
            continue;
        menu << a->text();
        if (a->text().endsWith(" BL") || a->text().endsWith(" Fact"))
            a->trigger(); // does nothing
    }
    EXPECT_EQ(menu, QStringList({"Ajouter", "Modifier", "Supprimer", "Visualiser BL", "Imprimer BL", "Visualiser Fact",
                                 "Imprimer Fact", "Fermer"}));
    EXPECT_TRUE(list->isVisible());
    // Closing the sub-window closes the list and its dataset. The short wait lets the event loop
    // process the close before the checks.
    main.frames().first()->close();
    QTest::qWait(20);
    EXPECT_TRUE(main.frames().isEmpty());
    EXPECT_FALSE(invoices.isOpen());

    int pages = 0;
    // The report first asks for a date range, then shows its preview. The nested handler counts
    // the preview's pages and closes it.
    onNextModal([&](QWidget* w) {
        auto* dates = qobject_cast<TFrmSelDateDuAu*>(w);
        ASSERT_NE(dates, nullptr);
        dates->duEdit()->setDate({2026, 10, 1});
        dates->auEdit()->setDate({2026, 11, 30});
        onNextModal([&](QWidget* p) {
            auto* preview = qobject_cast<reports::PreviewDialog*>(p);
            ASSERT_NE(preview, nullptr);
            pages = preview->model().pageCount();
            preview->reject();
        });
        dates->accept();
    });
    QTest::mouseClick(main.window().button("Etat des Dépenses et Achats"), Qt::LeftButton);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(errors.messages.isEmpty()) << noErrors().toStdString();
}
