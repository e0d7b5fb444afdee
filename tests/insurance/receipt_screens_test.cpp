// The premium receipts of the demonstration agency, opened from the ribbon and driven by keys: a
// new receipt with its client (five columns only), its family's risk, its year and its amount; the
// closed-day warning on a new receipt and the lock on a stored one; the search on the policy; a
// closed day's receipt never deleted.
#include "active_modal.h"
#include "assurance_fixture.h"
#include "client_select.h"
#include "data_grid.h"
#include "insurance_module.h"
#include "list_screen.h"
#include "main_window_fixture.h"
#include "receipt_screens.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Fixture for the receipt screens. Each test starts by registering the insurance screens so the
// ribbon entries can open them. The static helpers find widgets by object name, searching all
// descendants, and return null when there is no match.
struct ReceiptScreensTest : AssuranceTest {
    void SetUp() override { registerInsuranceScreens(); }
    static QLineEdit* edit(QWidget* screen, const char* field)
    {
        return screen->findChild<QLineEdit*>(QString::fromLatin1(field));
    }
    static QDateEdit* date(QWidget* screen, const char* field)
    {
        return screen->findChild<QDateEdit*>(QString::fromLatin1(field));
    }
    static QComboBox* combo(QWidget* screen, const char* field)
    {
        return screen->findChild<QComboBox*>(QString::fromLatin1(field));
    }
    // A date given as the calendar would, its field then left by a click into another.
    static void setDateAndLeave(QWidget* screen, const char* field, const QDate& day, const char* next)
    {
        // An ASSERT here ends only this helper and not the calling test, since gtest's fatal
        // assertions return from the current function.
        QDateEdit* d = date(screen, field);
        ASSERT_NE(d, nullptr) << field;
        // The date is focused first so that moving the focus to `next` is a real focus-out of the
        // date. The tests show the screen acts on that: it fills the year and raises the
        // closed-day warning.
        d->setFocus(Qt::MouseFocusReason);
        d->setDate(day);
        edit(screen, next)->setFocus(Qt::MouseFocusReason);
    }
    // Answers "Journée Clôturée", then `next` runs on the window after it.
    // Tells when it was answered.
    std::shared_ptr<bool> expectClosedDay(std::function<void(QWidget*)> next = {})
    {
        // Shared so that both the caller and the lambda, which runs after this function has
        // returned, see the same flag; a reference to a local would dangle.
        auto answered = std::make_shared<bool>(false);
        onNextModal([next, answered](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), "Journée Clôturée");
            // Armed before the box is accepted, so the modal that follows the warning (the receipt
            // screen, when a stored receipt is opened) is caught by `next`.
            if (next)
                onNextActiveModal(next);
            *answered = true;
            box->accept();
        });
        return answered;
    }
    // Clicks the list's "Fermer" button, found by its object name.
    static void closeList(ListScreen* list) { QTest::mouseClick(list->findChild<QPushButton*>("Fermer"), Qt::LeftButton); }
};

} // namespace

// Creates receipt 7001 through its screen by keys, then reads the stored row back from the
// database.
TEST_F(ReceiptScreensTest, ANewReceiptTakesItsClientFamilyYearAndAmount)
{
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    showActive(&main.window()); // keys go to the window that has the focus
    auto* list = main.openScreen<ListScreen>(" Factures Clients");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "TFrmquittance");
    EXPECT_EQ(list->windowTitle(), "Quittances");
    // The list opens on its last row: for 20 rows the current row is 19.
    EXPECT_EQ(list->dataset().currentRow(), list->dataset().rowCount() - 1) << "on the last receipt";
    EXPECT_EQ(list->grid()->model()->headerData(8, Qt::Horizontal).toString(), "à Payer");
    // Column 8's header text is drawn in magenta through the model's ForegroundRole.
    EXPECT_EQ(list->grid()->model()->headerData(8, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::magenta));
    // Registered before the add click at 112. The receipt screen is modal, so the click blocks
    // until the screen closes, and this lambda runs inside that modal loop.
    onNextActiveModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Quittance");
        typeInto(edit(w, "TYPECONTRAT"), "annuel");
        // Return after the contract type moves the focus to the family combo, which is checked
        // next.
        key(Qt::Key_Return);
        QComboBox* family = combo(w, "FAMILLE");
        ASSERT_NE(family, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), family);
        key(Qt::Key_Down);
        key(Qt::Key_Down); // AUTO, then IRD
        EXPECT_EQ(family->currentText(), "IRD");
        // Choosing IRD fills the risk with the family's label, the same label familyRisk returns
        // in the rules test.
        EXPECT_EQ(combo(w, "RISQUE")->currentText(), "INCENDIE ET RISQUES DIVERS");
        // Client number 2 followed by Return copies the client's name, address and postal code
        // into the receipt.
        typeInto(edit(w, "CLIENT"), "2");
        key(Qt::Key_Return);
        EXPECT_EQ(shown(w, "IDENTITE"), "HUILERIE BEN AYED");
        EXPECT_EQ(shown(w, "ADRESSE"), "ROUTE DE GABES KM 7");
        EXPECT_EQ(shown(w, "CPOSTAL"), "3083");
        // The date is left by a click into NUMQUITTANCE, and that focus-out sets EXERCICE to the
        // date's year, 2009.
        setDateAndLeave(w, "DATELE", QDate(2009, 3, 15), "NUMQUITTANCE");
        // Lets the pending events run before the year is read.
        QTest::qWait(20);
        EXPECT_EQ(shown(w, "EXERCICE"), "2009");
        typeInto(edit(w, "NUMQUITTANCE"), "7001");
        // Premium 100, tax 10 and fees 5 make htaxe 115, checked at 121.
        typeInto(edit(w, "PRIMES"), "100");
        typeInto(edit(w, "TAXE"), "10");
        typeInto(edit(w, "FRAISQUITTANCE"), "5");
        // F10 stores the receipt and closes the screen. If the screen is still visible, the
        // failure shows the collected error messages.
        key(Qt::Key_F10);
        EXPECT_FALSE(w->isVisible()) << errors.messages.join('\n').toStdString();
    });
    QTest::mouseClick(list->addRowButton(), Qt::LeftButton);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    // "annuel" is stored as ANNUEL. SFAX comes with the client although no city was typed, and
    // mfiscal and devise stay null, shown as '-'.
    EXPECT_EQ(scalar("select typecontrat || '|' || famille || '|' || risque || '|' || client || '|' || identite || '|' "
                     "|| ville || '|' || exercice || '|' || coalesce(mfiscal, '-') || '|' || coalesce(devise, '-') "
                     "from clifacture where numquittance = 7001")
                  .toString()
                  .trimmed(),
              "ANNUEL|IRD|INCENDIE ET RISQUES DIVERS|2|HUILERIE BEN AYED|SFAX|2009|-|-")
        << "the client's name and address only";
    // htaxe is 100 + 10 + 5 = 115.
    EXPECT_DOUBLE_EQ(scalar("select htaxe from clifacture where numquittance = 7001").toDouble(), 115.0);
    // The total is 1 above htaxe: 116 against 115.
    EXPECT_DOUBLE_EQ(scalar("select total from clifacture where numquittance = 7001").toDouble(), 116.0)
        << "with the company's stamp duty";
    closeList(list);
}

// A new receipt on a closed day is warned about but still stored; a stored receipt of that day is
// locked and cannot be deleted.
TEST_F(ReceiptScreensTest, AClosedDayIsAWarningOnANewReceiptAndALockOnAStoredOne)
{
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    showActive(&main.window()); // keys go to the window that has the focus
    auto* list = main.openScreen<ListScreen>(" Factures Clients");
    ASSERT_NE(list, nullptr);

    // New, dated on the closed 15 January: warned, back to the date, and still stored.
    onNextActiveModal([&](QWidget* w) {
        typeInto(edit(w, "CLIENT"), "3");
        key(Qt::Key_Return);
        // Armed before the date is left, because the warning appears on the focus-out.
        std::shared_ptr<bool> warned = expectClosedDay();
        setDateAndLeave(w, "DATELE", QDate(2026, 1, 15), "NUMQUITTANCE");
        // qWaitFor keeps processing events for up to 5 seconds until the box has been answered.
        ASSERT_TRUE(QTest::qWaitFor([&] { return *warned; }, 5000));
        w->activateWindow(); // as the window system gives it back after the message
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QWidget* focus = QApplication::focusWidget();
        // The focus can land on the date edit's inner line edit, hence the check on its parent.
        EXPECT_TRUE(focus == date(w, "DATELE") || (focus && focus->parentWidget() == date(w, "DATELE")))
            << "the focus is back on the date";
        warned = expectClosedDay(); // leaving the date again warns again
        // Typing into NUMQUITTANCE moves the focus off the date a second time, which raises the
        // second warning.
        typeInto(edit(w, "NUMQUITTANCE"), "7002");
        ASSERT_TRUE(QTest::qWaitFor([&] { return *warned; }, 5000));
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        // Despite the two warnings, F10 stores the receipt, as the count at 157 shows.
        key(Qt::Key_F10);
        EXPECT_FALSE(w->isVisible());
    });
    QTest::mouseClick(list->addRowButton(), Qt::LeftButton);
    QTest::qWait(50);
    // Exactly one row has number 7002 on the 15th.
    EXPECT_EQ(scalar("select count(*) from clifacture where numquittance = 7002 and datele = '2026-01-15'").toInt(), 1);

    // Stored on that day: said first, then shown with nothing to type, and "Valider" stores nothing.
    const QString before = scalar("select primes || '|' || htaxe || '|' || coalesce(exercice, 0) from clifacture "
                                  "where numquittance = 5404").toString();
    // locate moves the dataset to receipt 5404, and showCurrentRow brings the grid to it so that
    // "Modifier" edits that row.
    ASSERT_TRUE(list->dataset().locate("NUMQUITTANCE", 5404));
    list->grid()->showCurrentRow();
    // For a stored receipt the warning comes before the screen, so the screen's checks are chained
    // through `next`.
    expectClosedDay([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Quittance");
        EXPECT_EQ(shown(w, "NUMQUITTANCE"), "5404");
        for (const char* field : {"PRIMES", "CLIENT", "TYPECONTRAT"})
            EXPECT_FALSE(edit(w, field)->isEnabled()) << field;
        EXPECT_FALSE(combo(w, "FAMILLE")->isEnabled());
        QTest::mouseClick(button(w, "Valider"), Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    });
    // "Modifier" opens the warning, then the locked screen.
    QTest::mouseClick(list->findChild<QPushButton*>("Modifier"), Qt::LeftButton);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    // The same string as before: premium, htaxe and year are unchanged. coalesce keeps the
    // concatenation from turning null when the year is null.
    EXPECT_EQ(scalar("select primes || '|' || htaxe || '|' || coalesce(exercice, 0) from clifacture "
                     "where numquittance = 5404").toString(), before);

    // Nor deleted from the list.
    ASSERT_TRUE(list->dataset().locate("NUMQUITTANCE", 5404));
    list->grid()->showCurrentRow();
    // The delete question is answered yes, so any refusal comes from the closed-day rule and not
    // from the user.
    answerNextQuestion(true);
    QTest::mouseClick(list->findChild<QPushButton*>("Suprimer"), Qt::LeftButton);
    // Exactly one error is collected: the closed-day refusal.
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_TRUE(errors.messages.first().startsWith("Journée Clôturée")) << errors.messages.first().toStdString();
    // The row is still there after the refused delete.
    EXPECT_EQ(scalar("select count(*) from clifacture where numquittance = 5404").toInt(), 1);
    closeList(list);
}

// A client picker closed by cancel leaves the receipt's client and name as they were.
TEST_F(ReceiptScreensTest, ACancelledClientPickerCopiesNothing)
{
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    showActive(&main.window()); // keys go to the window that has the focus
    auto* list = main.openScreen<ListScreen>(" Factures Clients");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->dataset().locate("NUMQUITTANCE", 5408)); // client 1, 26 January
    list->grid()->showCurrentRow();
    onNextActiveModal([&](QWidget* w) {
        // Typing 999 and Return opens a TFrmClientSelect, and this handler cancels it with
        // reject().
        onNextModal([](QWidget* picker) {
            ASSERT_NE(qobject_cast<TFrmClientSelect*>(picker), nullptr);
            static_cast<QDialog*>(picker)->reject();
        });
        typeInto(edit(w, "CLIENT"), "999");
        key(Qt::Key_Return);
        w->activateWindow(); // as the window system gives it back after the picker
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        // After the cancel, the receipt still shows client 1 and that client's name.
        EXPECT_EQ(shown(w, "CLIENT"), "1") << "the receipt keeps its client";
        EXPECT_EQ(shown(w, "IDENTITE"), "MOHAMED ALI FEKI");
        key(Qt::Key_F10);
        EXPECT_FALSE(w->isVisible());
    });
    QTest::mouseClick(list->findChild<QPushButton*>("Modifier"), Qt::LeftButton);
    // The stored row keeps client 1 and the same name.
    EXPECT_EQ(scalar("select client || '|' || identite from clifacture where numquittance = 5408").toString(),
              "1|MOHAMED ALI FEKI");
    closeList(list);
}

TEST_F(ReceiptScreensTest, TheListSearchesByPolicyAndPrintsTheReceiptsReport)
{
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    showActive(&main.window()); // keys go to the window that has the focus
    auto* list = main.openScreen<ListScreen>(" Factures Clients");
    ASSERT_NE(list, nullptr);
    QHeaderView* header = list->grid()->horizontalHeader();
    // A click 5 px into section 3 of the header makes that column the search key; its caption then
    // appears in the search label.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(3) + 5, 5));
    EXPECT_EQ(list->searchLabel()->text(), "N°Police");
    list->searchBox()->setFocus();
    // Typing into the search box filters the list's dataset, whose remaining rows are read next.
    type("fl-2026-016");
    QStringList policies;
    db::Dataset& rows = list->dataset();
    for (int r = 0; r < rows.rowCount(); ++r)
        policies << rows.value(r, rows.field("NUMQUITTANCE").index()).toString();
    // Sorted so that the dataset's row order does not matter.
    policies.sort();
    EXPECT_EQ(policies.join(' '), "5405 5410");
    QMenu* menu = list->findChild<QPushButton*>("Imprimer")->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(texts(menu->actions()).contains("Etat des Quittances"));
    closeList(list);
    // Checked after closing, so errors raised while closing are counted too.
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}
