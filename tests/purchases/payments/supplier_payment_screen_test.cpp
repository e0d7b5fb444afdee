// The supplier payment screens driven by keys over the demonstration database, the list opened
// from the ribbon of the main window, and the allocation reset of a supplier payment.
#include "active_modal.h"
#include "allocation_rules.h"
#include "db/error.h"
#include "line_keys.h"
#include "list_screen.h"
#include "main_window_fixture.h"
#include "reg_fournisseur_screens.h"
#include "purchases_module.h"
#include "ribbon_entries.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

using namespace line_keys;

struct SupplierPaymentScreenTest : ScreenTest {
    db::Dataset& payments = ds("IFRSREG");
    db::Dataset& lines = ds("IFRSREGDETAIL");

    double number(const QString& sql) { return scalar(sql).toDouble(); }

    // "Ajouter" (payment 0) or "Modifier" on the payment, `act` on its edit screen.
    void openPayment(int payment, std::function<void(TfrmregFournisseurMAJ&)> act)
    {
        std::unique_ptr<ListScreen> list(createRegFournisseurList());
        showActive(list.get());
        EXPECT_EQ(list->windowTitle(), "Réglement Fournisseur");
        onNextActiveModal([&](QWidget* w) {
            auto* edit = qobject_cast<TfrmregFournisseurMAJ*>(w);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->windowTitle(), "Règlement Fournisseur");
            act(*edit);
            if (edit->isVisible()) // an assertion left it open
                edit->reject();
        });
        if (payment == 0) {
            list->BtnAjouterClick();
        } else {
            ASSERT_TRUE(payments.locate("NREGLEMENT", payment));
            list->BtnModifierClick();
        }
    }
};

} // namespace

// A new payment to STATION SERVICE EL MENZAH: a cash line naming an account that does not exist
// keeps no account code, one naming an account in other letters gets that account's code, a
// cheque walks to its due date, and a returned unpaid line, its account column hidden, is saved
// by Enter on its settlement date without a new line after it.
TEST_F(SupplierPaymentScreenTest, ANewPaymentTakesItsLinesByKindWithTheirAccountCodes)
{
    openPayment(0, [&](TfrmregFournisseurMAJ& edit) {
        EXPECT_EQ(shown(&edit, "NREGLEMENT"), "4");
        edit.partyEdit()->setFocus(Qt::MouseFocusReason);
        type("3");
        key(Qt::Key_Return);
        EXPECT_EQ(shown(&edit, "IDENTITE"), "STATION SERVICE EL MENZAH");

        LineGrid* grid = edit.grid();
        grid->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(lines.state(), db::Dataset::State::Insert);
        typeLine({"CARBURANT DECEMBRE"});
        EXPECT_EQ(lines.field("NATURE").asString(), "Espèce");
        EXPECT_EQ(lines.field("MONTANT").asDouble(), 0.0);
        EXPECT_FALSE(grid->isColumnHidden(column(grid, "COMPTE")));
        EXPECT_TRUE(grid->isColumnHidden(column(grid, "DATEREGIMPAYE")));
        typeLine({"", "", "120", "", "COMPTE INCONNU"}); // validates: kind and account, a new line follows
        ASSERT_EQ(lines.state(), db::Dataset::State::Insert);
        EXPECT_EQ(currentField(grid), "PIECE");

        typeLine({"LAVAGE", "", "", "30", "", "caisse bureau"});
        ASSERT_EQ(lines.state(), db::Dataset::State::Insert);

        typeLine({"CHQ 9001", "9001", "Ch", "400", "", "BANQUE ATLAS LAC II"});
        EXPECT_EQ(currentField(grid), "ECHEANCE");
        typeLine({""});
        ASSERT_EQ(lines.state(), db::Dataset::State::Insert);

        typeLine({"RETOUR CHQ 4587001", "4587001", "Im", "50", ""});
        EXPECT_TRUE(grid->isColumnHidden(column(grid, "COMPTE")));
        EXPECT_EQ(currentField(grid), "DATEREGIMPAYE") << "the hidden account column is skipped";
        typeLine({"10/12/2026"}); // validates: saved, but without an account no new line
        EXPECT_EQ(lines.state(), db::Dataset::State::Edit);
        EXPECT_EQ(lines.field("LG").asInteger(), 4);
        EXPECT_EQ(lines.rowCount(), 4);
        EXPECT_EQ(edit.form()->total("TOTALREG")->property("text").toString(), "550.000")
            << "the returned cheque is no money paid";

        key(Qt::Key_F10);
    });
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();

    const struct {
        int lg;
        const char* nature;
        double amount;
        QVariant account;
    } stored[] = {
        {1, "Espèce", 120, QVariant()},
        {2, "Espèce", 30, QStringLiteral("CAISSE")},
        {3, "Chèque", 400, QStringLiteral("ATLAS")},
        {4, "Impayé", 50, QVariant()},
    };
    for (const auto& s : stored) {
        const QString line = QStringLiteral(" from frsregdetail where nreglement = 4 and lg = %1").arg(s.lg);
        EXPECT_EQ(scalar("select nature" + line).toString(), s.nature) << s.lg;
        EXPECT_DOUBLE_EQ(number("select montant" + line), s.amount) << s.lg;
        EXPECT_EQ(scalar("select numerocompte" + line), s.account) << s.lg;
        EXPECT_EQ(scalar("select echeance" + line).toDate(), QDate::currentDate()) << s.lg << ": the payment's date";
    }
    EXPECT_EQ(scalar("select dateregimpaye from frsregdetail where nreglement = 4 and lg = 4").toDate(), QDate(2026, 12, 10));
    EXPECT_DOUBLE_EQ(number("select totalreg from frsreg where nreglement = 4"), 550.0);
    EXPECT_DOUBLE_EQ(number("select imputation from frsreg where nreglement = 4"), 0.0) << "never the lines' total";
    EXPECT_EQ(scalar("select soldeinitial from frsreg where nreglement = 4").toString(), "N");
}

// However a line is saved, its account code follows the label it names now: a label of no
// account leaves no code, not the one the line had before.
TEST_F(SupplierPaymentScreenTest, ALineKeepsTheCodeOfTheAccountItNamesOrNone)
{
    const std::unique_ptr<db::Dataset> line = module.ownDataset("IFRSREGDETAIL");
    line->setParam("numero", 2);
    line->open();
    ASSERT_TRUE(line->locate("LG", 1));
    const struct {
        const char* label;
        QVariant code;
    } cases[] = {
        {"BANQUE ATLAS LAC II", QStringLiteral("ATLAS")},
        {" caisse bureau ", QStringLiteral("CAISSE")},
        {"COMPTE INCONNU", QVariant()},
        {"BANQUE ATLAS LAC II", QStringLiteral("ATLAS")},
    };
    for (const auto& c : cases) {
        line->edit();
        line->setValue("COMPTE", QString::fromUtf8(c.label));
        line->post();
        EXPECT_EQ(scalar("select numerocompte from frsregdetail where nreglement = 2 and lg = 1"), c.code) << c.label;
    }
    // The line is a cheque: it cannot drop its account.
    line->edit();
    line->setValue("COMPTE", QString());
    try {
        line->post();
        ADD_FAILURE() << "a cheque line without an account was saved";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::RuleRefused);
    }
    EXPECT_TRUE(line->isEditing());
    line->cancel();
    EXPECT_EQ(scalar("select numerocompte from frsregdetail where nreglement = 2 and lg = 1"), QStringLiteral("ATLAS"));
}

// A cash or a cheque line moves the account it names: Enter at the end of such a line without
// one says so, keeps the line in edit and puts the cursor on its account; once named, it is saved.
TEST_F(SupplierPaymentScreenTest, ACashOrChequeLineIsNotSavedWithoutItsAccount)
{
    openPayment(0, [&](TfrmregFournisseurMAJ& edit) {
        edit.partyEdit()->setFocus(Qt::MouseFocusReason);
        type("3");
        key(Qt::Key_Return);
        LineGrid* grid = edit.grid();
        grid->setFocus(Qt::MouseFocusReason);
        const struct {
            const char* kind;        // typed in "Type"; empty: the cash default
            QStringList rest;        // after the account, to the end of the line
        } cases[] = {{"", {}}, {"Ch", {""}}};
        int saved = 0;
        for (const auto& c : cases) {
            errors.messages.clear();
            ASSERT_EQ(lines.state(), db::Dataset::State::Insert) << c.kind;
            typeLine({"PAIEMENT", "", QString::fromUtf8(c.kind), "100", "", ""});
            typeLine(c.rest);
            EXPECT_EQ(errors.messages, QStringList({"Indiquez le compte de cette ligne."})) << c.kind;
            EXPECT_EQ(lines.state(), db::Dataset::State::Insert) << c.kind;
            EXPECT_EQ(currentField(grid), "COMPTE") << c.kind;
            EXPECT_EQ(lines.rowCount(), saved + 1) << c.kind;

            errors.messages.clear();
            typeLine(QStringList{"CAISSE BUREAU"} + c.rest);
            EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
            ++saved;
            EXPECT_EQ(scalar(QStringLiteral("select numerocompte from frsregdetail where nreglement = 4 and lg = %1")
                                 .arg(saved)),
                      QStringLiteral("CAISSE"))
                << c.kind;
        }
        key(Qt::Key_Up);
        key(Qt::Key_F10);
    });
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(number("select totalreg from frsreg where nreglement = 4"), 200.0);
}

// Payment 3 of 5 December goes from STATION SERVICE EL MENZAH to SFAX INFORMATIQUE, whose cheque
// and bill of 2 December are still to fall due then: the header takes the new supplier's
// situation at the payment's date and what its latest earlier payment left to allocate.
TEST_F(SupplierPaymentScreenTest, ChangingTheSupplierOfAnExistingPaymentTakesTheNewSuppliersSituation)
{
    base.exec("update frsreg set imputation = 75 where nreglement = 2");
    const QDate date(2026, 12, 5);
    const payments::Situation before = payments::situationAt(module.connection(), payments::supplierPayments(), 3, date);
    const payments::Situation after = payments::situationAt(module.connection(), payments::supplierPayments(), 2, date);
    ASSERT_NE(after.solde, before.solde);
    ASSERT_NEAR(after.encours, 1200, 0.0005);
    ASSERT_NEAR(after.echeance, 800, 0.0005);
    openPayment(3, [&](TfrmregFournisseurMAJ& edit) {
        QLineEdit* code = edit.partyEdit();
        code->setFocus(Qt::MouseFocusReason);
        code->selectAll();
        type("2");
        key(Qt::Key_Return);
        EXPECT_EQ(shown(&edit, "IDENTITE"), "SFAX INFORMATIQUE");
        EXPECT_EQ(shown(&edit, "VILLE"), "SFAX");
        EXPECT_NEAR(payments.field("SOLDE").asDouble(), after.solde, 0.0005);

        // A double-click on a line puts it in edit.
        LineGrid* grid = edit.grid();
        grid->setFocus(Qt::MouseFocusReason);
        QTest::qWait(50); // laid out, so that the cells can be clicked
        ASSERT_EQ(lines.rowCount(), 1);
        EXPECT_EQ(lines.state(), db::Dataset::State::Browse);
        const QRect cell = grid->visualRect(grid->model()->index(0, column(grid, "NUMEROPIECE")));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(lines.state(), db::Dataset::State::Browse) << "a click only moves the cursor";
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(lines.state(), db::Dataset::State::Edit);
        key(Qt::Key_F10);
    });
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    const QString header = QStringLiteral(" from frsreg where nreglement = 3");
    EXPECT_EQ(scalar("select fournis" + header).toInt(), 2);
    EXPECT_EQ(scalar("select adresse" + header).toString(), "RUE HABIB MAAZOUN 17");
    EXPECT_NEAR(number("select solde" + header), after.solde, 0.0005);
    EXPECT_NEAR(number("select encours" + header), after.encours, 0.0005);
    EXPECT_NEAR(number("select echeance" + header), after.echeance, 0.0005);
    EXPECT_NEAR(number("select report" + header), 75, 0.0005);
    EXPECT_DOUBLE_EQ(number("select totalreg" + header), 150.0) << "the lines stay";
}

// Deleting a line: no question, the purchase-invoice allocations of the payment are removed and
// their invoices owe again, the supplier's REGLEMENT is 0, the amount to allocate is left alone.
TEST_F(SupplierPaymentScreenTest, DeletingALineClearsThePaymentsPurchaseInvoiceAllocations)
{
    const double total = number("select total from frsfacture where nfacture = 2");
    ASSERT_GT(total, 0);
    base.exec("insert into frsregfact (nreglement, lg, nfacture, datele, total, regle, imputation) "
              "values (2, 1, 2, '2026-12-02', " + QString::number(total) + ", 300, 300)");
    ASSERT_NEAR(number("select regle from frsfacture where nfacture = 2"), 300, 0.0005) << "the row settles its invoice";
    base.exec("update frsreg set imputation = 40, mtregsolde = 5, soldeinitial = 'O' where nreglement = 2");
    base.exec("update fournis set reglement = 1 where fournis = 2");
    openPayment(2, [&](TfrmregFournisseurMAJ& edit) {
        LineGrid* grid = edit.grid();
        grid->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(lines.rowCount(), 2);
        lines.last();
        QString asked;
        onNextModal([&asked](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            asked = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        QTest::mouseClick(edit.findChild<QPushButton*>("LigneSuprimer"), Qt::LeftButton);
        EXPECT_EQ(asked, "Les affectations de ce règlement seront annulées. Continuer ?");
        edit.activateWindow(); // as the window system gives it back after the question
        ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
        grid->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(lines.rowCount(), 1);
        EXPECT_EQ(edit.form()->total("TOTALREG")->property("text").toString(), "1\u00a0200.000");
        key(Qt::Key_F10);
    });
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(scalar("select count(*) from frsregfact where nreglement = 2").toInt(), 0);
    EXPECT_NEAR(number("select regle from frsfacture where nfacture = 2"), 0, 0.0005);
    EXPECT_EQ(scalar("select reglement from fournis where fournis = 2").toInt(), 0);
    const QString header = QStringLiteral(" from frsreg where nreglement = 2");
    EXPECT_NEAR(number("select imputation" + header), 40, 0.0005);
    EXPECT_NEAR(number("select mtregsolde" + header), 0, 0.0005);
    EXPECT_EQ(scalar("select soldeinitial" + header).toString(), "N");
}

// "Suprimer" on the list asks its own question; "No" keeps the payment, "Yes" deletes it with its
// lines.
TEST_F(SupplierPaymentScreenTest, DeletingAPaymentFromTheListAsksFirstAndTakesItsLinesAlong)
{
    std::unique_ptr<ListScreen> list(createRegFournisseurList());
    showActive(list.get());
    for (const bool yes : {false, true}) {
        ASSERT_TRUE(payments.locate("NREGLEMENT", 2));
        onNextModal([yes](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Confirmation");
            EXPECT_EQ(box->text(), "Voulez-vous supprimer le règlement");
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        list->BtnSupprimerClick();
        EXPECT_EQ(scalar("select count(*) from frsreg where nreglement = 2").toInt(), yes ? 0 : 1);
        EXPECT_EQ(scalar("select count(*) from frsregdetail where nreglement = 2").toInt(), yes ? 0 : 2);
    }
    EXPECT_EQ(payments.rowCount(), 2);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

// "Règlements Fournisseurs" opens the list in the main window, which leaves no frame and no open
// dataset when closed; for an insurance agency the same button opens the cash sheets instead.
TEST_F(SupplierPaymentScreenTest, TheRibbonEntryOpensTheListExceptForAnInsuranceAgency)
{
    registerSupplierPaymentScreens();
    {
        LoggedInMainWindow main;
        ASSERT_TRUE(main.loggedIn());
        auto* list = main.openScreen<ListScreen>("Règlements Fournisseurs");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->objectName(), "TFrmRegFournisseur");
        EXPECT_EQ(payments.currentRow(), payments.rowCount() - 1) << "on the latest payment";
        for (const char* button : {"Ajouter", "Modifier", "Suprimer", "Fermer"})
            EXPECT_NE(list->findChild<QPushButton*>(button), nullptr) << button;
        for (const char* button : {"Imprimer", "Visualiser"})
            EXPECT_EQ(list->findChild<QPushButton*>(button), nullptr) << button;
        QTest::mouseClick(list->findChild<QPushButton*>("Fermer"), Qt::LeftButton);
        QTest::qWait(20);
        EXPECT_TRUE(main.frames().isEmpty());
        EXPECT_FALSE(payments.isOpen());
        EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    }

    base.exec("update societe set typeactivite = 'Assurance'");
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    QTest::mouseClick(main.window().button("Règlements Fournisseurs"), Qt::LeftButton);
    EXPECT_TRUE(main.frames().isEmpty());
    EXPECT_EQ(errors.messages, QStringList{notYetAvailable}) << "the cash sheets are not built yet";
}
