// The client invoice screens driven by keys over the demonstration database, and the list opened
// from the ribbon of the main window.
#include "active_modal.h"
#include "data_grid.h"
#include "encours_select.h"
#include "facture_screens.h"
#include "frm_main.h"
#include "frm_mot_passe_user.h"
#include "handover.h"
#include "line_grid.h"
#include "list_screen.h"
#include "sales_module.h"
#include "main_window_fixture.h"
#include "screen_fixture.h"
#include "service_screens.h"

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <memory>

namespace {

struct FactureScreenTest : ScreenTest {
    db::Dataset& invoices = ds("ifacture");
    db::Dataset& lines = ds("ifacturedetail");

    QStringList numbers()
    {
        QStringList out;
        for (int r = 0; r < invoices.rowCount(); ++r)
            out << invoices.value(r, invoices.field("NFACTURE").index()).toString();
        return out;
    }
    static void clickTitle(DataGrid* grid, int column)
    {
        QHeaderView* header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(column) + 5, 5));
    }
    // Opens the invoice with "Modifier" and starts a new line after its last one.
    void modify(int invoice, std::function<void(TFRMfactureMAJ&)> act)
    {
        std::unique_ptr<ListScreen> list(createFactureList());
        showActive(list.get());
        ASSERT_TRUE(invoices.locate("NFACTURE", invoice));
        onNextActiveModal([&](QWidget* w) {
            auto* edit = qobject_cast<TFRMfactureMAJ*>(w);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(QApplication::activeModalWidget(), edit) << "Modifier opens the invoice modal";
            edit->grid()->setFocus(Qt::MouseFocusReason);
            lines.last();
            edit->grid()->setCurrentIndex(edit->grid()->model()->index(lines.currentRow(), 0));
            key(Qt::Key_Down); // after the last line: a new one
            EXPECT_EQ(lines.state(), db::Dataset::State::Insert);
            act(*edit);
        });
        list->BtnModifierClick();
    }
};

} // namespace

// A new invoice: its number, the client typed, the header saved on entering the lines, a typed
// service with the catalogue price, and the totals the database keeps, to the millime.
TEST_F(FactureScreenTest, ANewInvoiceShowsTheDatabaseTotalsAfterEachLine)
{
    base.exec("insert into article (article, designation, prix, tva, retenue, libelle) "
              "values ('CONSEIL', '', 100, 19, 1.5, 'Conseil juridique')");
    std::unique_ptr<ListScreen> list(createFactureList());
    showActive(list.get());
    EXPECT_EQ(list->windowTitle(), "Factures Clients");
    onNextActiveModal([&](QWidget* w) {
        auto* edit = qobject_cast<TFRMfactureMAJ*>(w);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->windowTitle(), "Facture Client");
        EXPECT_EQ(shown(edit, "NFACTURE"), "8");
        typeInto(edit->clientEdit(), "1");
        key(Qt::Key_Return);
        EXPECT_EQ(shown(edit, "IDENTITE"), "LABORATOIRES YASMINE");
        EXPECT_EQ(shown(edit, "TIMBRE"), "1.000");
        EXPECT_EQ(edit->findChild<QTextEdit*>("ADRESSE1")->toPlainText(), "ZI CHARGUIA II, RUE DE L'ENERGIE\nTUNIS  2035");

        edit->grid()->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(scalar("select identite from clifacture where nfacture = 8").toString(), "LABORATOIRES YASMINE")
            << "entering the lines saves the invoice";
        ASSERT_EQ(lines.state(), db::Dataset::State::Insert);
        type("conseil");
        key(Qt::Key_Return);
        EXPECT_EQ(lines.field("DESIGNATION").asString(), "Conseil juridique") << "the short name stands in";
        EXPECT_DOUBLE_EQ(lines.field("TVA").asDouble(), 19.0);
        EXPECT_DOUBLE_EQ(lines.field("RETENUE").asDouble(), 1.5);
        EXPECT_DOUBLE_EQ(lines.field("PRIX").asDouble(), 100.0) << "a typed code on a line without price gives the catalogue price";
        // Enter on the code stores the line and goes on with its text; Tab comes back to the quantity.
        EXPECT_EQ(scalar("select upper(article) from clifacturedetail where nfacture = 8").toString(), "CONSEIL");
        EXPECT_EQ(lines.state(), db::Dataset::State::Edit);
        ASSERT_EQ(QApplication::focusWidget(), edit->designationEditor());
        key(Qt::Key_End, Qt::ControlModifier);
        type(" 2026");
        key(Qt::Key_Tab);
        EXPECT_EQ(scalar("select designation from clifacturedetail where nfacture = 8").toString(),
                  "Conseil juridique 2026");
        EXPECT_EQ(QApplication::focusWidget(), edit->grid());
        EXPECT_EQ(edit->grid()->currentIndex().column(), 2) << "Qté";
        for (const char* value : {"3", "100", "10"}) {
            type(value);
            key(Qt::Key_Return);
        }
        EXPECT_EQ(lines.state(), db::Dataset::State::Insert) << "the next line begins";
        key(Qt::Key_Down);
        EXPECT_EQ(lines.state(), db::Dataset::State::Browse) << "an empty line is cancelled";
        EXPECT_EQ(lines.rowCount(), 1);

        // 3 x 100.000, 10 % off, 19 % VAT, 1.5 % withholding, stamp 1.000.
        const std::pair<const char*, const char*> totals[] = {
            {"HTAXE", "270.000"},      {"TVA", "51.300"},      {"TOTAL", "322.300"}, {"REMISE", "30.000"},
            {"BASERETENUE", "321.300"}, {"MTRETENUE", "4.820"}, {"NETAPAYER", "317.480"}};
        for (const auto& [field, text] : totals)
            EXPECT_EQ(edit->totalText(field), text) << field;
        key(Qt::Key_F10);
    });
    list->BtnAjouterClick();
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(scalar("select count(*) from clifacturedetail where nfacture = 8").toInt(), 1);
    EXPECT_DOUBLE_EQ(scalar("select total from clifacture where nfacture = 8").toDouble(), 322.3);
}

// The exempt client's invoice: a service picked from the catalogue brings its price; the line's
// VAT is 0 while its real rate goes to the suspended VAT.
TEST_F(FactureScreenTest, APickedServiceBringsItsPriceAndAnExemptInvoiceSuspendsTheVat)
{
    modify(2, [&](TFRMfactureMAJ& edit) { // SFAX OLIVE EXPORT, exempt; BILAN 3 150.000 at 19 %
        onNextModal([](QWidget* c) {
            auto* catalogue = qobject_cast<TFrmserviceSelect*>(c);
            ASSERT_NE(catalogue, nullptr);
            ASSERT_TRUE(catalogue->dataset().locate("ARTICLE", "FORMATION"));
            catalogue->choose();
        });
        type("ZZ");
        key(Qt::Key_Return);
        EXPECT_EQ(lines.field("ARTICLE").asString(), "FORMATION");
        EXPECT_DOUBLE_EQ(lines.field("PRIX").asDouble(), 450.0);
        EXPECT_DOUBLE_EQ(lines.field("TVA").asDouble(), 0.0);
        EXPECT_DOUBLE_EQ(lines.field("TVAREEL").asDouble(), 7.0);
        edit.activateWindow(); // as the window system gives it back after the catalogue
        ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
        ASSERT_EQ(QApplication::focusWidget(), edit.designationEditor());
        key(Qt::Key_Tab);
        for (const char* value : {"1", "", ""}) {
            type(value);
            key(Qt::Key_Return);
        }
        key(Qt::Key_Up);
        EXPECT_EQ(edit.totalText("TVA"), "0.000");
        EXPECT_EQ(edit.totalText("TVASUSPENSION"), "630.000"); // 598.500 + 31.500, the invoice being exempt
        EXPECT_EQ(edit.totalText("HTAXE"), "3\u00a0600.000");
        edit.validate();
    });
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(scalar("select tvareel from clifacture where nfacture = 2").toDouble(), 630.0);
}

// RETENUEON "0" takes the withholding off the line; an empty RETENUEON leaves the service's rate.
TEST_F(FactureScreenTest, TheInvoicesWithholdingFlagDecidesTheLinesRate)
{
    base.exec("update clifacture set retenueon = null where nfacture = 5");
    const std::pair<int, double> cases[] = {{4, 0.0}, {5, 3.0}}; // RETENUEON "0", then empty
    for (const auto& [invoice, rate] : cases) {
        modify(invoice, [&](TFRMfactureMAJ& edit) {
            type("AUDIT-INT");
            key(Qt::Key_Return);
            EXPECT_DOUBLE_EQ(lines.field("RETENUE").asDouble(), rate) << invoice;
            EXPECT_DOUBLE_EQ(lines.field("TVA").asDouble(), 19.0) << invoice;
            QTest::mouseClick(edit.cancelButton(), Qt::LeftButton);
        });
    }
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

// Two items ticked in the selection become two new lines after the existing one, which stays as
// it was; once invoiced they are no longer offered.
TEST_F(FactureScreenTest, ImportingTwoItemsAddsTwoLinesAndTheyLeaveTheSelection)
{
    base.exec("delete from clifacturedetail where nfacture = 1 and lg = 2");
    base.exec("insert into encoursdetail (numero, client, article, designation, quantite, prix, remise, tva, tvareel, "
              "retenue, selecton, numerodossier) values (6, 1, 'BILAN', 'Bilan 2025', 1, 3500, 0, 19, 19, 3, 'N', 'DOS-9')");
    base.exec("insert into encoursdetail (numero, client, article, designation, quantite, prix, remise, tva, tvareel, "
              "retenue, selecton, numerodossier) values (7, 1, 'FORMATION', 'Formation', 1, 450, 0, 7, 7, 1, 'N', 'DOS-9')");
    const int offered = scalar("select count(*) from encoursdetail where nfacture is null and client = 1").toInt();
    std::unique_ptr<ListScreen> list(createFactureList());
    showActive(list.get());
    ASSERT_TRUE(invoices.locate("NFACTURE", 1));
    onNextActiveModal([&](QWidget* w) {
        auto* edit = static_cast<TFRMfactureMAJ*>(w);
        ASSERT_EQ(lines.rowCount(), 1);
        onNextActiveModal([&](QWidget* s) {
            auto* selection = qobject_cast<TfrmencoursSelect*>(s);
            ASSERT_NE(selection, nullptr);
            EXPECT_EQ(selection->windowTitle(), "Encours Client");
            EXPECT_EQ(selection->items().rowCount(), offered);
            QTest::keyClicks(selection->filterBox(), "dos-9");
            EXPECT_EQ(selection->items().rowCount(), 2) << "the file number searched as typed, case ignored";
            for (int row : {0, 1}) { // the newest first: 7 and 6
                selection->items().setCurrentRow(row);
                selection->toggleCurrent();
            }
            QTest::mouseClick(selection->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(edit->findChild<QPushButton*>("Importer Encours"), Qt::LeftButton);
        EXPECT_EQ(lines.state(), db::Dataset::State::Browse) << "no empty line left";
        EXPECT_EQ(lines.rowCount(), 3);
        EXPECT_EQ(edit->focusWidget(), edit->designationEditor()) << "the focus goes to the designation";

        onNextActiveModal([&](QWidget* s) {
            auto* selection = static_cast<TfrmencoursSelect*>(s);
            EXPECT_EQ(selection->items().rowCount(), offered - 2);
            QTest::keyClick(selection->filterBox(), Qt::Key_Escape);
        });
        QTest::mouseClick(edit->findChild<QPushButton*>("Importer Encours"), Qt::LeftButton);
        edit->validate();
    });
    list->BtnModifierClick();
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(scalar("select count(*) from clifacturedetail where nfacture = 1").toInt(), 3);
    EXPECT_EQ(scalar("select article from clifacturedetail where nfacture = 1 and lg = 1").toString(), "TENUE-COMPTA");
    EXPECT_EQ(scalar("select count(*) from encoursdetail where nfacture = 1 and numero in (6, 7)").toInt(), 2);
    EXPECT_DOUBLE_EQ(scalar("select htaxe from clifacture where nfacture = 1").toDouble(), 850.0 + 3500.0 + 450.0);
}

// Leaving a line by Up or Down stores no code that the catalogue does not hold: an unknown code
// opens the catalogue (cancelled: the new line goes), and a known code typed brings its service.
TEST_F(FactureScreenTest, ALineLeftUpOrDownGetsItsServiceOrTheCatalogue)
{
    const struct {
        const char* typed;
        int key;
        bool catalogue;
        const char* picked; // in the catalogue; none: cancelled
        const char* stored; // the new line's service; none: no line
        double price;
    } cases[] = {
        {"ZZ", Qt::Key_Down, true, nullptr, nullptr, 0},
        {"ZZ", Qt::Key_Up, true, "FORMATION", "FORMATION", 450},
        {"bilan", Qt::Key_Down, false, nullptr, "BILAN", 3500}, // no price typed: the catalogue's
    };
    for (const auto& c : cases) {
        bool opened = false;
        modify(3, [&](TFRMfactureMAJ& edit) {
            if (c.catalogue)
                onNextModal([&](QWidget* w) {
                    opened = true;
                    auto* catalogue = qobject_cast<TFrmserviceSelect*>(w);
                    ASSERT_NE(catalogue, nullptr);
                    if (c.picked && catalogue->dataset().locate("ARTICLE", c.picked))
                        catalogue->choose();
                    else
                        catalogue->reject();
                });
            type(c.typed);
            key(c.key);
            edit.validate();
        });
        EXPECT_EQ(opened, c.catalogue) << c.typed;
        const QString added = "from clifacturedetail where nfacture = 3 and lg > 2";
        EXPECT_EQ(scalar("select count(*) " + added).toInt(), c.stored ? 1 : 0) << c.typed;
        if (c.stored) {
            EXPECT_EQ(scalar("select upper(article) " + added).toString(), c.stored);
            EXPECT_EQ(scalar("select designation " + added).toString(),
                      scalar(QStringLiteral("select designation from article where article = '%1'").arg(c.stored)).toString());
            EXPECT_DOUBLE_EQ(scalar("select prix " + added).toDouble(), c.price);
        }
        base.exec("delete from clifacturedetail where nfacture = 3 and lg > 2");
    }
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

// The lines' buttons and their menu add, put in edit and delete a line; the list's menu offers the
// delivery-note and invoice entries, which do nothing.
TEST_F(FactureScreenTest, TheLineButtonsAndTheMenusOfferTheirEntries)
{
    std::unique_ptr<ListScreen> list(createFactureList());
    showActive(list.get());
    EXPECT_EQ(texts(list->actions()), QStringList({"Ajouter", "Modifier", "Supprimer", "Visualiser BL", "Imprimer BL",
                                                   "Visualiser Fact", "Imprimer Fact", "Fermer"}));
    for (QAction* a : list->actions())
        if (a->text().endsWith(" BL") || a->text().endsWith(" Fact"))
            a->trigger();
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();

    ASSERT_TRUE(invoices.locate("NFACTURE", 3));
    onNextActiveModal([&](QWidget* w) {
        auto* edit = static_cast<TFRMfactureMAJ*>(w);
        LineGrid* grid = edit->grid();
        EXPECT_EQ(texts(grid->actions()), QStringList({"Ajouter", "Modifier", "Suprimer"}));
        QWidget* buttons = edit->findChild<QWidget*>("lineButtons");
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->findChild<QPushButton*>("Ajouter"), Qt::LeftButton);
        EXPECT_EQ(lines.state(), db::Dataset::State::Insert);
        EXPECT_EQ(lines.currentRow(), 2);
        EXPECT_EQ(grid->currentIndex().column(), 0) << "on the code";
        key(Qt::Key_Up); // nothing typed: the new line goes
        EXPECT_EQ(lines.rowCount(), 2);

        lines.first();
        QTest::mouseClick(buttons->findChild<QPushButton*>("Modifier"), Qt::LeftButton);
        EXPECT_EQ(lines.state(), db::Dataset::State::Edit);
        lines.cancel();
        answerNextQuestion(true);
        grid->actions().at(2)->trigger(); // "Suprimer" of the menu
        edit->validate();
    });
    list->BtnModifierClick();
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(scalar("select list(article) from clifacturedetail where nfacture = 3").toString(), "HEBERGEMENT");
}

// Typing under a chosen title filters on that column, case ignored, in the column's order.
TEST_F(FactureScreenTest, TheTitleSearchFiltersOnTheChosenColumn)
{
    const QString moduleSql = invoices.sql();
    std::unique_ptr<ListScreen> list(createFactureList());
    showActive(list.get());
    // The list opens on the newest invoice, at the top, sorted as "N° Facture" sorts.
    EXPECT_EQ(numbers(), QStringList({"7", "6", "5", "4", "3", "2", "1"}));
    EXPECT_EQ(invoices.currentRow(), 0);
    EXPECT_EQ(list->searchLabel()->text(), "N° Facture");
    const struct {
        int column;
        const char* label;
        const char* typed;
        QStringList shown;
    } cases[] = {
        {3, "Raison Sociale", "lab", {"5", "1"}},
        {1, "Date", "0", {"1", "3", "6", "7"}}, // the date as the database writes it: 03-NOV-2026
        {2, "Client", "1", {"5", "1"}},
        {0, "N° Facture", "", {"7", "6", "5", "4", "3", "2", "1"}},
    };
    for (const auto& c : cases) {
        clickTitle(list->grid(), c.column);
        EXPECT_EQ(list->searchLabel()->text(), QString::fromUtf8(c.label));
        list->searchBox()->clear();
        list->searchBox()->setFocus();
        type(QString::fromUtf8(c.typed));
        if (!*c.typed) { // an emptied box shows every invoice again
            type("9");
            key(Qt::Key_Backspace);
        }
        EXPECT_EQ(numbers(), c.shown) << c.label;
    }
    clickTitle(list->grid(), 4); // "Hors Taxe": typing changes nothing
    const QString sql = invoices.sql();
    type("1");
    EXPECT_EQ(invoices.sql(), sql);
    list.reset();
    EXPECT_EQ(invoices.sql(), moduleSql) << "the data module's statement comes back";
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

// A payment's REGLE on the invoice survives editing the invoice and saving it from the screen.
TEST_F(FactureScreenTest, APaymentSurvivesEditingAndSavingTheInvoice)
{
    std::unique_ptr<ListScreen> list(createFactureList());
    showActive(list.get());
    ASSERT_TRUE(invoices.locate("NFACTURE", 3));
    onNextActiveModal([&](QWidget* w) {
        auto* edit = static_cast<TFRMfactureMAJ*>(w);
        base.exec("update clifacture set regle = 250 where nfacture = 3"); // meanwhile, a payment
        typeInto(edit->findChild<QLineEdit*>("TIMBRE"), "0.6");
        key(Qt::Key_F10);
    });
    list->BtnModifierClick();
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(scalar("select regle from clifacture where nfacture = 3").toDouble(), 250.0);
    EXPECT_DOUBLE_EQ(scalar("select timbre from clifacture where nfacture = 3").toDouble(), 0.6);
}

TEST_F(FactureScreenTest, TheRibbonEntryOpensTheListInTheMainWindowAndClosingItClosesTheDataset)
{
    registerInvoiceScreens();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    auto* list = main.openScreen<ListScreen>(" Factures Clients");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "Tfrmfacture");
    EXPECT_EQ(invoices.rowCount(), 7);
    for (const char* button : {"Visualiser", "Imprimer", "Imp Facture", "Imprimer Certificat"})
        EXPECT_NE(list->findChild<QPushButton*>(button), nullptr) << button;
    main.frames().first()->close();
    QTest::qWait(20);
    EXPECT_TRUE(main.frames().isEmpty());
    EXPECT_FALSE(invoices.isOpen());
}
