// The client payment screens driven by keys over the demonstration database, and the list opened
// from the ribbon of the main window.
#include "active_modal.h"
#include "allocation_rules.h"
#include "data_grid.h"
#include "frm_main.h"
#include "handover.h"
#include "line_grid.h"
#include "line_keys.h"
#include "list_screen.h"
#include "reg_client_screens.h"
#include "sales_module.h"
#include "main_window_fixture.h"
#include "screen_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

using namespace line_keys;

struct PaymentScreenTest : ScreenTest {
    db::Dataset& payments = ds("iclientreg");
    db::Dataset& lines = ds("iclientregdetail");

    // These tests make their own payments: the demonstration ones go, and their allocation rows
    // give the invoices back what they settled.
    PaymentScreenTest() { base.exec("delete from clientreg"); }

    double number(const QString& sql) { return scalar(sql).toDouble(); }
    int offTheirAllocations()
    {
        return scalar("select count(*) from clifacture f where abs(coalesce(f.regle, 0) - coalesce((select "
                      "sum(a.imputation) from clientregfact a where a.nfacture = f.nfacture), 0)) > 0.0005")
            .toInt();
    }
    // Payment 1 of client 1 with one transfer of 2 000.000, everything still to allocate.
    void onePayment()
    {
        base.exec("insert into clientreg (nreglement, datele, client, identite, adresse, ville, totalreg, totalremise, "
                  "report, imputation, mtregsolde, typeimputation) values (1, '2026-12-10', 1, 'LABORATOIRES YASMINE', "
                  "'ZI CHARGUIA II', 'TUNIS', 0, 0, 0, 0, 0, 'Factures')");
        base.exec("insert into clientregdetail (nreglement, lg, piece, nature, motant, remise, compte, dtvirement) "
                  "values (1, 1, 'VIR 88', 'Virement', 2000, 0, 'BIAT', '2026-12-10')");
        payments::cancelAllocations(base.connection(), payments::clientPayments(), 1);
    }
    void modify(int payment, std::function<void(TFrmRegClientMAJ&)> act)
    {
        std::unique_ptr<ListScreen> list(createRegClientList());
        showActive(list.get());
        ASSERT_TRUE(payments.locate("NREGLEMENT", payment));
        onNextActiveModal([&](QWidget* w) {
            auto* edit = qobject_cast<TFrmRegClientMAJ*>(w);
            ASSERT_NE(edit, nullptr);
            act(*edit);
        });
        list->BtnModifierClick();
    }
};

} // namespace

// A new payment: the client typed, its situation and nothing carried over; each line walks the
// columns of its kind and validating it resets the amount to allocate to the lines' total; a
// cheque left without due date falls due on the payment's date.
TEST_F(PaymentScreenTest, ANewPaymentTakesItsLinesByKindAndItsAmountToAllocate)
{
    std::unique_ptr<ListScreen> list(createRegClientList());
    showActive(list.get());
    EXPECT_EQ(list->windowTitle(), "Réglement Client");
    onNextActiveModal([&](QWidget* w) {
        auto* edit = qobject_cast<TFrmRegClientMAJ*>(w);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->windowTitle(), "Règlement Client");
        EXPECT_EQ(shown(edit, "NREGLEMENT"), "1");
        edit->clientEdit()->setFocus(Qt::MouseFocusReason);
        type("1");
        key(Qt::Key_Return);
        EXPECT_EQ(shown(edit, "IDENTITE"), "LABORATOIRES YASMINE");
        const payments::Situation s = payments::situationAt(module.connection(), payments::clientPayments(), 1,
                                                            QDate::currentDate());
        EXPECT_DOUBLE_EQ(payments.field("SOLDE").asDouble(), s.solde);
        EXPECT_DOUBLE_EQ(payments.field("ECHEANCE").asDouble(), s.echeance);
        EXPECT_DOUBLE_EQ(payments.field("REPORT").asDouble(), 0.0) << "no earlier payment";

        LineGrid* grid = edit->grid();
        grid->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(scalar("select identite from clientreg where nreglement = 1").toString(), "LABORATOIRES YASMINE")
            << "entering the lines saves the payment";
        ASSERT_EQ(lines.state(), db::Dataset::State::Insert);
        type("CAISSE");
        key(Qt::Key_Return);
        EXPECT_EQ(lines.field("NATURE").asString(), "Espèce") << "leaving the first column of a new line";
        EXPECT_EQ(currentField(grid), "NUMEROPIECE");
        EXPECT_TRUE(grid->isColumnHidden(column(grid, "ECHEANCE")));
        EXPECT_FALSE(grid->isColumnHidden(column(grid, "COMPTE")));
        typeLine({"", "", "500", ""});
        EXPECT_EQ(currentField(grid), "COMPTE");
        typeLine({"CAISSE"}); // validates: saved, a new line begins since kind and account are there
        EXPECT_EQ(lines.state(), db::Dataset::State::Insert);
        EXPECT_EQ(currentField(grid), "PIECE");
        EXPECT_EQ(edit->form()->total("TOTALREG")->property("text").toString(), "500.000");
        EXPECT_DOUBLE_EQ(payments.field("IMPUTATION").asDouble(), 500.0);

        typeLine({"CHQ", "12345", "Ch"});
        EXPECT_EQ(currentField(grid), "MOTANT");
        EXPECT_FALSE(grid->isColumnHidden(column(grid, "ECHEANCE")));
        EXPECT_TRUE(grid->isColumnHidden(column(grid, "NAVOIR")));
        typeLine({"200", "5", "BIAT"});
        EXPECT_EQ(currentField(grid), "ECHEANCE");
        typeLine({""});
        EXPECT_EQ(currentField(grid), "BANQUE");
        typeLine({"BIAT", ""}); // TITULAIREDUCHEQUE validates
        EXPECT_EQ(lines.state(), db::Dataset::State::Insert);
        EXPECT_DOUBLE_EQ(payments.field("IMPUTATION").asDouble(), 705.0);
        key(Qt::Key_Up); // an empty new line goes
        EXPECT_EQ(lines.state(), db::Dataset::State::Browse);
        EXPECT_EQ(lines.rowCount(), 2);
        key(Qt::Key_F10);
    });
    list->BtnAjouterClick();
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(scalar("select echeance from clientregdetail where nreglement = 1 and lg = 2").toDate(),
              scalar("select datele from clientreg where nreglement = 1").toDate());
    EXPECT_EQ(scalar("select banque from clientregdetail where nreglement = 1 and lg = 2").toString(), "BIAT");
    EXPECT_DOUBLE_EQ(number("select totalreg from clientreg where nreglement = 1"), 700.0);
    EXPECT_DOUBLE_EQ(number("select imputation from clientreg where nreglement = 1"), 705.0);
}

// Enter does nothing on a line without a known kind; "Avoir" walks its credit note's columns.
TEST_F(PaymentScreenTest, TheEnterPathFollowsTheKindOfTheLine)
{
    onePayment();
    modify(1, [&](TFrmRegClientMAJ& edit) {
        LineGrid* grid = edit.grid();
        grid->setFocus(Qt::MouseFocusReason);
        lines.last();
        grid->setCurrentIndex(grid->model()->index(lines.currentRow(), 0));
        key(Qt::Key_Down);
        ASSERT_EQ(lines.state(), db::Dataset::State::Insert);
        typeLine({"AV 3", "", "Av", "40", ""});
        EXPECT_EQ(currentField(grid), "NAVOIR") << lines.field("NATURE").asString().toStdString();
        EXPECT_TRUE(grid->isColumnHidden(column(grid, "COMPTE")));
        typeLine({"3"});
        EXPECT_EQ(currentField(grid), "DTAVOIR");
        typeLine({"05/12/2026"}); // validates; without an account the line stays in edit
        EXPECT_EQ(lines.state(), db::Dataset::State::Edit);
        EXPECT_EQ(lines.field("LG").asInteger(), 2);
        EXPECT_DOUBLE_EQ(payments.field("IMPUTATION").asDouble(), 2040.0);

        grid->setCurrentIndex(grid->model()->index(lines.currentRow(), column(grid, "NATURE")));
        lines.setValue("NATURE", "Chose");
        key(Qt::Key_Return);
        EXPECT_EQ(currentField(grid), "NATURE") << "an unknown kind: Enter does nothing";
        key(Qt::Key_Up); // gives up the change
        EXPECT_EQ(scalar("select nature from clientregdetail where nreglement = 1 and lg = 2").toString(), "Avoir");
        edit.reject();
    });
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

// Marking two invoices and allocating settles the oldest first; validating a line afterwards gives
// the invoices their REGLE back and the payment its whole amount to allocate; the last allocation
// cancelled from its tab goes back as well.
TEST_F(PaymentScreenTest, AllocatingFromTheScreenAndValidatingALineAfterwards)
{
    onePayment();
    const double total1 = number("select total from clifacture where nfacture = 1");
    const double total5 = number("select total from clifacture where nfacture = 5");
    ASSERT_LT(total1, 2000.0);
    modify(1, [&](TFrmRegClientMAJ& edit) {
        payments::AllocationTabs& bills = edit.invoiceTabs();
        QTabWidget* tabs = edit.tabs();
        EXPECT_TRUE(tabs->isTabVisible(tabs->indexOf(bills.unpaidPage())));
        EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(edit.workTabs().unpaidPage())));
        tabs->setCurrentWidget(bills.unpaidPage());
        QTest::qWait(50); // laid out, so that the cells can be clicked
        db::Dataset& unpaid = bills.unpaid();
        EXPECT_FALSE(bills.allocateButton()->isEnabled());
        for (int invoice : {5, 1}) {
            ASSERT_TRUE(unpaid.locate("NFACTURE", invoice));
            bills.unpaidGrid()->showCurrentRow();
            const QRect cell = bills.unpaidGrid()->visualRect(bills.unpaidGrid()->model()->index(unpaid.currentRow(), 1));
            ASSERT_TRUE(cell.isValid() && bills.unpaidGrid()->isVisible());
            QTest::mouseClick(bills.unpaidGrid()->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(bills.unpaidGrid()->viewport(), Qt::LeftButton, {}, cell.center());
            EXPECT_EQ(unpaid.field("IMPUTATION").asString(), "-->") << invoice;
        }
        EXPECT_TRUE(bills.allocateButton()->isEnabled());
        QTest::mouseClick(bills.allocateButton(), Qt::LeftButton);
        EXPECT_NEAR(number("select regle from clifacture where nfacture = 1"), total1, 0.0005) << "the oldest in full";
        EXPECT_NEAR(number("select regle from clifacture where nfacture = 5"), std::min(total5, 2000.0 - total1), 0.0005);
        EXPECT_EQ(bills.allocations().rowCount(), 2);
        EXPECT_NEAR(payments.field("IMPUTATION").asDouble(), std::max(0.0, 2000.0 - total1 - total5), 0.0005);
        EXPECT_EQ(scalar("select count(*) from clifacture where imputation = '-->'").toInt(), 0);
        EXPECT_EQ(offTheirAllocations(), 0);

        // The last allocation cancelled from its tab.
        tabs->setCurrentWidget(bills.allocationsPage());
        QTest::mouseClick(bills.cancelLastButton(), Qt::LeftButton);
        EXPECT_NEAR(number("select regle from clifacture where nfacture = 5"), 0, 0.0005);
        EXPECT_NEAR(payments.field("IMPUTATION").asDouble(), 2000.0 - total1, 0.0005);
        EXPECT_EQ(bills.allocations().rowCount(), 1);

        // The line validated again with Enter on its last column.
        LineGrid* grid = edit.grid();
        grid->setFocus(Qt::MouseFocusReason);
        lines.first();
        lines.edit();
        grid->setCurrentIndex(grid->model()->index(0, column(grid, "DTVIREMENT")));
        QString asked;
        onNextModal([&asked](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            asked = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        key(Qt::Key_Return);
        EXPECT_EQ(asked, "Les affectations de ce règlement seront annulées. Continuer ?");
        edit.activateWindow(); // as the window system gives it back after the question
        ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
        grid->setFocus(Qt::OtherFocusReason);
        EXPECT_NEAR(number("select regle from clifacture where nfacture = 1"), 0, 0.0005);
        EXPECT_NEAR(payments.field("IMPUTATION").asDouble(), 2000.0, 0.0005);
        EXPECT_EQ(bills.allocations().rowCount(), 0);
        EXPECT_EQ(offTheirAllocations(), 0);
        key(Qt::Key_Up);

        // "Encours" shows the work-in-progress tabs instead.
        edit.typeBox()->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(edit.typeBox()->currentText(), "Factures");
        key(Qt::Key_Down);
        key(Qt::Key_Return); // leaves the list
        EXPECT_TRUE(tabs->isTabVisible(tabs->indexOf(edit.workTabs().unpaidPage())));
        EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(bills.unpaidPage())));
        edit.validate();
    });
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(scalar("select typeimputation from clientreg where nreglement = 1").toString(), "Encours");
}

// A new payment carries over what the client's latest earlier payment left to allocate.
TEST_F(PaymentScreenTest, ANewPaymentCarriesOverWhatTheLatestEarlierPaymentLeft)
{
    onePayment();
    base.exec("update clientreg set datele = 'YESTERDAY' where nreglement = 1");
    std::unique_ptr<ListScreen> list(createRegClientList());
    showActive(list.get());
    onNextActiveModal([&](QWidget* w) {
        auto* edit = static_cast<TFrmRegClientMAJ*>(w);
        edit->clientEdit()->setFocus(Qt::MouseFocusReason);
        type("1");
        key(Qt::Key_Return);
        EXPECT_DOUBLE_EQ(payments.field("REPORT").asDouble(), 2000.0);
        edit->reject();
    });
    list->BtnAjouterClick();
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

TEST_F(PaymentScreenTest, TheRibbonEntryOpensTheListInTheMainWindowAndClosingItClosesTheDataset)
{
    registerPaymentScreens();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    auto* list = main.openScreen<ListScreen>("Règlements Clients");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "TFrmRegClient");
    for (const char* button : {"Ajouter", "Modifier", "Suprimer", "Imprimer", "Visualiser", "Fermer"})
        EXPECT_NE(list->findChild<QPushButton*>(button), nullptr) << button;
    main.frames().first()->close();
    QTest::qWait(20);
    EXPECT_TRUE(main.frames().isEmpty());
    EXPECT_FALSE(payments.isOpen());
}

// HOTEL DAR EL BAHR withholds on invoice 7: it pays the net amount by transfer and hands over the
// certificate. "Retenue à la source" on its unpaid invoice adds the certificate's line, which
// counts towards the payment like money; the allocation then settles the invoice in full and the
// client's statement closes at zero, the certificate named "Retenue à la source".
TEST_F(PaymentScreenTest, ARetenueLineSettlesAnInvoicesWithholdingSoItsStatementClosesAtZero)
{
    const double total = number("select total from clifacture where nfacture = 7");
    const double withheld = number("select mtretenue from clifacture where nfacture = 7");
    ASSERT_GT(withheld, 0.0);
    base.exec(QStringLiteral("insert into clientreg (nreglement, datele, client, identite, totalreg, totalremise, report, "
                             "imputation, mtregsolde, typeimputation) values (1, '2026-12-20', 3, 'HOTEL DAR EL BAHR', 0, 0, "
                             "0, 0, 0, 'Factures')"));
    base.exec(QStringLiteral("insert into clientregdetail (nreglement, lg, piece, nature, motant, remise, compte, dtvirement) "
                             "values (1, 1, 'VIR 91', 'Virement', %1, 0, 'BANQUE ATLAS LAC II', '2026-12-20')")
                  .arg(total - withheld, 0, 'f', 3));
    payments::cancelAllocations(base.connection(), payments::clientPayments(), 1);
    modify(1, [&](TFrmRegClientMAJ& edit) {
        payments::AllocationTabs& bills = edit.invoiceTabs();
        edit.tabs()->setCurrentWidget(bills.unpaidPage());
        QTest::qWait(50);
        db::Dataset& unpaid = bills.unpaid();
        ASSERT_TRUE(unpaid.locate("NFACTURE", 7));
        ASSERT_NE(bills.withholdingButton(), nullptr);
        QTest::mouseClick(bills.withholdingButton(), Qt::LeftButton);
        EXPECT_EQ(lines.rowCount(), 2);
        EXPECT_EQ(scalar("select nature from clientregdetail where nreglement = 1 and lg = 2").toString(), "Retenue");
        EXPECT_NEAR(payments.field("IMPUTATION").asDouble(), total, 0.0005);

        ASSERT_TRUE(unpaid.locate("NFACTURE", 7));
        bills.unpaidGrid()->showCurrentRow();
        const QRect cell = bills.unpaidGrid()->visualRect(bills.unpaidGrid()->model()->index(unpaid.currentRow(), 1));
        QTest::mouseClick(bills.unpaidGrid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(bills.unpaidGrid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseClick(bills.allocateButton(), Qt::LeftButton);
        EXPECT_NEAR(number("select regle from clifacture where nfacture = 7"), total, 0.0005);
        EXPECT_NEAR(payments.field("IMPUTATION").asDouble(), 0.0, 0.0005);
        edit.reject();
    });
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_NEAR(number("select vsolde from situationclient(3, '2026-12-31')"), 0.0, 0.0005);
    EXPECT_EQ(scalar("select count(*) from situation_client where client = 3 and piece = 'Retenue à la source'").toInt(), 1);
}

// A line typed and posted by "Ajouter" or by moving to another row counts at once in the amount to
// allocate; "Ajouter" after a filled line posts it and begins another. Once the payment has
// allocations, saving or deleting a line asks first, and "Non" keeps them.
TEST_F(PaymentScreenTest, EveryPostedLineCountsAndTheAllocationsGoOnlyWhenTheUserAgrees)
{
    onePayment();
    modify(1, [&](TFrmRegClientMAJ& edit) {
        LineGrid* grid = edit.grid();
        QPushButton* add = edit.findChild<QPushButton*>("LigneAjouter");
        ASSERT_NE(add, nullptr);
        QTest::mouseClick(add, Qt::LeftButton);
        ASSERT_EQ(lines.state(), db::Dataset::State::Insert);
        typeLine({"CAISSE", "", "", "300", ""});
        type("CAISSE"); // the account, left for the button
        QTest::mouseClick(add, Qt::LeftButton);
        EXPECT_EQ(lines.rowCount(), 3) << "posted, and a new line begun";
        EXPECT_EQ(lines.state(), db::Dataset::State::Insert);
        EXPECT_DOUBLE_EQ(payments.field("IMPUTATION").asDouble(), 2300.0);
        typeLine({"CAISSE", "", "", "50", ""});
        type("CAISSE");
        grid->setCurrentIndex(grid->model()->index(0, 3)); // a click on the first line
        EXPECT_EQ(lines.state(), db::Dataset::State::Browse);
        EXPECT_DOUBLE_EQ(payments.field("IMPUTATION").asDouble(), 2350.0) << "posted by leaving the row";

        base.exec("update clientreg set imputation = 0 where nreglement = 1");
        base.exec("insert into clientregfact (nreglement, lg, nfacture, datele, total, regle, imputation) "
                  "values (1, 1, 1, '2026-12-10', 100, 0, 100)");
        const int allocations = scalar("select count(*) from clientregfact where nreglement = 1").toInt();
        QString asked;
        onNextModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            asked = box->text();
            box->button(QMessageBox::No)->click();
        });
        QTest::mouseClick(edit.findChild<QPushButton*>("LigneSuprimer"), Qt::LeftButton);
        EXPECT_EQ(asked, "Les affectations de ce règlement seront annulées. Continuer ?");
        EXPECT_EQ(scalar("select count(*) from clientregfact where nreglement = 1").toInt(), allocations);
        EXPECT_EQ(lines.rowCount(), 3);
        edit.reject();
    });
}
