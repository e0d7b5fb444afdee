// The cash sheets of the demonstration agency, opened from the ribbon and driven by keys: a new
// sheet stored before its import, the receipts marked and attached without their mark, taken off
// the sheet (never deleted), shown read-only with their total; a sheet's payment carried to its
// receipts; a deleted sheet freeing them; its print buttons.
#include "active_modal.h"
#include "assurance_fixture.h"
#include "data_grid.h"
#include "insurance_module.h"
#include "list_screen.h"
#include "main_window_fixture.h"
#include "mark_select.h"
#include "money/millimes.h"
#include "sheet_screens.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// Fixture for the sheet screens. It registers the insurance screens before each test and provides
// helpers for totals, dates, the sheet's receipts and the removal question.
struct SheetScreensTest : AssuranceTest {
    void SetUp() override { registerInsuranceScreens(); }
    // Formats the sum of totals the way the sheet's total box shows it, so the two texts can be
    // compared.
    QString total(const QString& where)
    {
        return money::Millimes::fromAmount(scalar("select sum(total) from clifacture where " + where).toDouble()).format();
    }
    static QDateEdit* date(QWidget* screen, const char* field)
    {
        return screen->findChild<QDateEdit*>(QString::fromLatin1(field));
    }
    // The receipt numbers shown on the sheet, in grid row order.
    static QStringList receiptsShown(TFRMfeuilleMAJ* sheet)
    {
        db::Dataset& rows = sheet->receiptsGrid()->dataset();
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, rows.field("NUMQUITTANCE").index()).toString();
        return out;
    }
    // Answers the question of taking a receipt off the sheet.
    static void answerRemoval(bool yes)
    {
        // Handles the next modal, which must be the "Confirmation" box, and clicks its Yes or No
        // button.
        onNextModal([yes](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Confirmation");
            EXPECT_TRUE(box->text().startsWith("Retirer la quittance")) << box->text().toStdString();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
    }
};

} // namespace

TEST_F(SheetScreensTest, ANewSheetIsStoredBeforeItsImportAndTakesTheMarkedReceipts)
{
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    showActive(&main.window()); // keys go to the window that has the focus
    auto* list = main.openScreen<ListScreen>("Règlements Fournisseurs");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "Tfrmfeuille");
    EXPECT_EQ(list->windowTitle(), "Feuille de Caisse");
    onNextActiveModal([&](QWidget* w) {
        auto* sheet = qobject_cast<TFRMfeuilleMAJ*>(w);
        ASSERT_NE(sheet, nullptr);
        // The new sheet is numbered 2.
        EXPECT_EQ(shown(w, "NUMERO"), "2");
        EXPECT_EQ(w->findChild<QComboBox*>("COMPTE")->itemText(0), "BANQUE ATLAS SFAX MEDINA");
        // Typed in lower case; the query at 605 reads it back in capitals.
        typeInto(w->findChild<QLineEdit*>("NUMEROBORDEREAU"), "brd-2026-002");
        date(w, "DU")->setDate(QDate(2026, 1, 16));
        date(w, "AU")->setDate(QDate(2026, 1, 31));
        date(w, "DATEPAIEMENT")->setDate(QDate(2026, 2, 5));
        EXPECT_TRUE(receiptsShown(sheet).isEmpty());
        // The import lists 19-31 January; the first and third are marked, by keys.
        onNextActiveModal([&](QWidget* d) {
            auto* select = qobject_cast<TfrmquittancefeuilleSelect*>(d);
            ASSERT_NE(select, nullptr);
            EXPECT_EQ(d->windowTitle(), "Selection Quittances");
            // The sheet row already exists in feuillecaisse when the dialog opens.
            EXPECT_EQ(scalar("select numerobordereau from feuillecaisse where numero = 2").toString(), "BRD-2026-002")
                << "the sheet is stored first";
            EXPECT_EQ(select->items().rowCount(), 5);
            select->grid()->setFocus();
            // Return marks row 0, two Downs move to row 2, and Return marks it: 5406 and 5408.
            select->grid()->setCurrentIndex(select->grid()->model()->index(0, 0));
            key(Qt::Key_Return);
            key(Qt::Key_Down);
            key(Qt::Key_Down);
            key(Qt::Key_Return);
            // OK attaches the marked receipts to the sheet.
            QTest::mouseClick(select->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(button(w, "Importer Quittances"), Qt::LeftButton);
        w->activateWindow(); // as the window system gives it back after the dialog
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(receiptsShown(sheet), QStringList({"5406", "5408"}));
        EXPECT_EQ(sheet->totalBox()->text(), total("numerofeuille = 2"));
        // No receipt keeps its mark after the attach.
        EXPECT_EQ(scalar("select count(*) from clifacture where selection = 'O'").toInt(), 0) << "no mark kept";

        // Read-only: typing over a premium changes nothing.
        sheet->receiptsGrid()->setFocus();
        // Column 5 of the first row; typing "9" there must not put the dataset into editing.
        sheet->receiptsGrid()->setCurrentIndex(sheet->receiptsGrid()->model()->index(0, 5));
        type("9");
        EXPECT_FALSE(sheet->receiptsGrid()->dataset().isEditing());

        // "Suprimer" there takes the receipt off the sheet after asking; "No" keeps it.
        answerRemoval(false);
        QTest::mouseClick(button(w, "Suprimer"), Qt::LeftButton);
        EXPECT_EQ(receiptsShown(sheet).size(), 2);
        // After the "No" at 630 kept both receipts, "Yes" takes the current receipt, 5406, off the
        // sheet.
        answerRemoval(true);
        QTest::mouseClick(button(w, "Suprimer"), Qt::LeftButton);
        EXPECT_EQ(receiptsShown(sheet), QStringList({"5408"}));
        EXPECT_EQ(sheet->totalBox()->text(), total("numerofeuille = 2"));

        // "Ajouter" of the receipts is the import; closed by its box, it attaches nothing.
        onNextActiveModal([&](QWidget* d) {
            EXPECT_EQ(d->objectName(), "TfrmquittancefeuilleSelect");
            auto* select = static_cast<TfrmquittancefeuilleSelect*>(d);
            select->grid()->setFocus();
            key(Qt::Key_Return); // 5406 marked again
            // Rejected: nothing is attached, but the mark set at 643 stays on 5406, as 654 shows.
            static_cast<QDialog*>(d)->reject();
        });
        QTest::mouseClick(button(w, "Ajouter"), Qt::LeftButton);
        EXPECT_EQ(receiptsShown(sheet), QStringList({"5408"}));
        QTest::mouseClick(button(w, "Fermer"), Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    });
    QTest::mouseClick(list->addRowButton(), Qt::LeftButton);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(scalar("select count(*) from feuillecaisse where numero = 2").toInt(), 1) << "kept, closed by Fermer";
    // list() here uses its default comma. 5406 is marked with no bordereau and day 0; 5408 carries
    // the sheet's bordereau and day 5.
    EXPECT_EQ(scalar("select list(numquittance || ':' || selection || ':' || coalesce(numbordereaucompagnie, '-') || ':' "
                     "|| coalesce(extract(day from datepaiement), 0)) from clifacture where numquittance in (5406, 5408)")
                  .toString(),
              scalar("select '5406:O:-:0,5408:N:BRD-2026-002:5' from rdb$database").toString())
        << "the receipt taken off is still there, marked for a later import";
    QTest::mouseClick(list->findChild<QPushButton*>("Quitter"), Qt::LeftButton);
}

TEST_F(SheetScreensTest, ASheetShowsItsReceiptsTotalGivesThemItsPaymentAndFreesThemWhenDeleted)
{
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    showActive(&main.window()); // keys go to the window that has the focus
    auto* list = main.openScreen<ListScreen>("Règlements Fournisseurs");
    ASSERT_NE(list, nullptr);
    for (const char* print : {"Visualiser", "Imprimer"})
        EXPECT_NE(list->findChild<QPushButton*>(print), nullptr) << "the printed sheet: " << print;
    // Sheet 1 becomes the list's current row, so "Modifier" at 691 opens it.
    ASSERT_TRUE(list->dataset().locate("NUMERO", 1));
    onNextActiveModal([&](QWidget* w) {
        auto* sheet = qobject_cast<TFRMfeuilleMAJ*>(w);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(receiptsShown(sheet), QStringList({"5401", "5402", "5403", "5404", "5405"}));
        // The five receipts total 2659.465.
        EXPECT_EQ(sheet->totalBox()->text(), money::Millimes::fromAmount(2659.465).format());
        // A receipt opens on its own screen, from the sheet.
        onNextActiveModal([&](QWidget* r) {
            EXPECT_EQ(r->windowTitle(), "Quittance");
            EXPECT_EQ(shown(r, "NUMQUITTANCE"), "5401");
            QTest::mouseClick(button(r, "Fermer"), Qt::LeftButton);
        });
        // The sheet's "Modifier" opens the current receipt, 5401, on the receipt screen.
        QTest::mouseClick(button(w, "Modifier"), Qt::LeftButton);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        date(w, "DATEPAIEMENT")->setFocus();
        date(w, "DATEPAIEMENT")->setDate(QDate(2026, 1, 22));
        // F10 stores the sheet, and its new payment date is carried to its receipts.
        key(Qt::Key_F10);
        EXPECT_FALSE(w->isVisible()) << errors.messages.join('\n').toStdString();
    });
    QTest::mouseClick(list->findChild<QPushButton*>("Modifier"), Qt::LeftButton);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    // All five, the one of the closed 15th included.
    EXPECT_EQ(scalar("select count(*) from clifacture where numerofeuille = 1 and datepaiement = '2026-01-22'").toInt(), 5)
        << "the closed 15th's receipts too";

    // Marks are set so that the check at 702 proves the delete clears them.
    base.exec("update clifacture set selection = 'O' where numerofeuille = 1");
    ASSERT_TRUE(list->dataset().locate("NUMERO", 1));
    // The delete question is answered yes.
    answerNextQuestion(true);
    QTest::mouseClick(list->findChild<QPushButton*>("Suprimer"), Qt::LeftButton);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(scalar("select count(*) from feuillecaisse").toInt(), 0);
    // Sheet 1's five receipts remain, with no sheet and the mark N.
    EXPECT_EQ(scalar("select count(*) from clifacture where numquittance between 5401 and 5405 and numerofeuille is null "
                     "and selection = 'N'").toInt(),
              5)
        << "freed, still there, unmarked";
    QTest::mouseClick(list->findChild<QPushButton*>("Quitter"), Qt::LeftButton);
}
