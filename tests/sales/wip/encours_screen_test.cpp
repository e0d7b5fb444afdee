// The work-in-progress list and its edit screen, driven by keys over the demonstration database,
// and opened from the ribbon of the main window.
#include "active_modal.h"
#include "client_select.h"
#include "date_range_dialog.h"
#include "preview_dialog.h"
#include "data_grid.h"
#include "encours_screens.h"
#include "frm_mot_passe_user.h"
#include "list_screen.h"
#include "main_window_fixture.h"
#include "sales_module.h"
#include "screen_fixture.h"
#include "service_screens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <memory>

namespace {

// items is the same "iencours" dataset the screens use, so the tests can read its current row and
// its editing state after the screens act on it.
struct EncoursScreenTest : ScreenTest {
    db::Dataset& items = ds("iencours");

    // Returns the raw column value, so each caller converts it to the type it compares.
    QVariant stored(const char* column, int numero)
    {
        return scalar(QStringLiteral("select %1 from encoursdetail where numero = %2").arg(column).arg(numero));
    }
};

} // namespace

TEST_F(EncoursScreenTest, ANewItemTakesTheTypedClientAndServiceAndF10SavesIt)
{
    std::unique_ptr<ListScreen> list(createEncoursList());
    showActive(list.get());
    EXPECT_EQ(list->windowTitle(), "Travaux Encours");
    // The edit screen is modal and blocks the click that opens it, so the handler that drives it
    // is registered before BtnAjouterClick.
    onNextActiveModal([&](QWidget* w) {
        auto* edit = static_cast<TFrmEncoursMAJ*>(w);
        EXPECT_EQ(edit->windowTitle(), "Encours");
        // The demonstration database holds items 1 to 5, so a new item gets number 6.
        EXPECT_EQ(shown(edit, "NUMERO"), "6");
        EXPECT_EQ(shown(edit, "QUANTITE"), "1.000");
        // Client 2 is exempt, so the copied service shows a VAT of 0 while its own 7 % is stored
        // in TVAREEL.
        typeInto(edit->clientEdit(), "2"); // an exempt client
        key(Qt::Key_Return);
        EXPECT_EQ(shown(edit, "NOM"), "SFAX OLIVE EXPORT");
        EXPECT_EQ(shown(edit, "MFISCAL"), "1125478FAM000");
        // Typed in lower case; the code is stored as the catalogue's "FORMATION".
        typeInto(edit->serviceEdit(), "formation");
        key(Qt::Key_Return);
        EXPECT_EQ(shown(edit, "PRIX"), "450.000");
        EXPECT_EQ(shown(edit, "TVA"), "0.000");
        EXPECT_EQ(shown(edit, "RETENUE"), "1.000");
        // F10 saves the item and closes the screen, which lets BtnAjouterClick return.
        key(Qt::Key_F10);
    });
    list->BtnAjouterClick();
    // errors gathers every message shown during the test; none is expected.
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(stored("CLIENT", 6).toInt(), 2);
    EXPECT_EQ(stored("ARTICLE", 6).toString(), "FORMATION");
    EXPECT_EQ(stored("TVA", 6).toDouble(), 0.0);
    EXPECT_EQ(stored("TVAREEL", 6).toDouble(), 7.0);
    EXPECT_EQ(stored("PRIX", 6).toDouble(), 450.0);
    EXPECT_EQ(items.field("NUMERO").asInteger(), 6);
    // The list's designation panel shows the item just saved, which is now the current row.
    EXPECT_TRUE(list->findChild<QTextEdit*>("designationView")->toPlainText().startsWith("Formation du personnel"));
}

TEST_F(EncoursScreenTest, LeavingTheFileNumberWithoutServiceOpensTheCatalogueAndValiderKeepsTheScreenOpen)
{
    std::unique_ptr<ListScreen> list(createEncoursList());
    showActive(list.get());
    onNextActiveModal([&](QWidget* w) {
        auto* edit = static_cast<TFrmEncoursMAJ*>(w);
        // No Enter after the client: Enter would stop on the empty service.
        typeInto(edit->clientEdit(), "1");
        // Straight to the file number with a click: Enter would stop on the service, left empty.
        onNextModal([](QWidget* c) {
            auto* catalogue = qobject_cast<TFrmserviceSelect*>(c);
            ASSERT_NE(catalogue, nullptr);
            ASSERT_TRUE(catalogue->dataset().locate("ARTICLE", "BILAN"));
            catalogue->choose();
        });
        typeInto(edit->dossierEdit(), "D-1");
        key(Qt::Key_Return);
        EXPECT_EQ(shown(edit, "ARTICLE"), "BILAN");
        EXPECT_EQ(shown(edit, "PRIX"), "3\u00a0500.000");

        // Valider saves the item but keeps the screen open with the dataset still in edit mode.
        QTest::mouseClick(edit->okButton(), Qt::LeftButton);
        EXPECT_TRUE(edit->isVisible());
        EXPECT_TRUE(items.isEditing());
        // 3 500 × 1.19 = 4 165.000, a value that only appears once the row has been saved and read
        // back.
        EXPECT_EQ(shown(edit, "TOTAL"), "4\u00a0165.000"); // read back from the database
        // Cancelling after Valider keeps what Valider saved, as the stored ARTICLE and file number
        // show below.
        QTest::mouseClick(edit->cancelButton(), Qt::LeftButton);
    });
    list->BtnAjouterClick();
    EXPECT_EQ(stored("ARTICLE", 6).toString(), "BILAN");
    EXPECT_EQ(stored("NUMERODOSSIER", 6).toString(), "D-1");
    EXPECT_FALSE(items.isEditing());
}

TEST_F(EncoursScreenTest, CancelledPickersCopyNothingAndTheSameCodeKeepsAnEditedPrice)
{
    std::unique_ptr<ListScreen> list(createEncoursList());
    showActive(list.get());
    // BtnModifierClick edits the current row, so item 1 is located first.
    ASSERT_TRUE(items.locate("NUMERO", 1)); // LABORATOIRES YASMINE, AUDIT-INT at 600.000
    onNextActiveModal([&](QWidget* w) {
        auto* edit = static_cast<TFrmEncoursMAJ*>(w);
        typeInto(edit->findChild<QLineEdit*>("PRIX"), "555");
        edit->serviceEdit()->setFocus(Qt::MouseFocusReason);
        key(Qt::Key_Return); // the same code, left
        EXPECT_EQ(shown(edit, "PRIX"), "555.000");

        // An unknown code opens the catalogue; rejecting it must leave the item's service, price
        // and VAT as they were.
        onNextModal([](QWidget* c) { static_cast<QDialog*>(c)->reject(); });
        typeInto(edit->serviceEdit(), "INCONNU");
        key(Qt::Key_Return);
        EXPECT_EQ(shown(edit, "PRIX"), "555.000");
        EXPECT_EQ(shown(edit, "ARTICLE"), "AUDIT-INT"); // the item keeps its service
        EXPECT_DOUBLE_EQ(items.field("TVA").asDouble(), 19.0);

        edit->activateWindow(); // as the window system gives it back after the catalogue
        ASSERT_TRUE(QTest::qWaitForWindowActive(edit));
        // An unknown client code opens the client picker; rejecting it keeps the client, name and
        // exemption the item already had.
        onNextModal([](QWidget* c) { static_cast<QDialog*>(c)->reject(); });
        typeInto(edit->clientEdit(), "999");
        key(Qt::Key_Return);
        EXPECT_EQ(shown(edit, "NOM"), "LABORATOIRES YASMINE");
        EXPECT_EQ(shown(edit, "CLIENT"), "1"); // and its client
        EXPECT_EQ(items.field("EXONORE").asInteger(), 0);
        // validate() saves the typed price of 555 along with the unchanged client and service.
        edit->validate();
    });
    list->BtnModifierClick();
    EXPECT_EQ(stored("PRIX", 1).toDouble(), 555.0);
    EXPECT_EQ(stored("NOM", 1).toString(), "LABORATOIRES YASMINE");
    EXPECT_EQ(stored("CLIENT", 1).toInt(), 1);
    EXPECT_EQ(stored("ARTICLE", 1).toString(), "AUDIT-INT");
}

TEST_F(EncoursScreenTest, SearchingIdentiteListsTheNamesThatStartWithTheText)
{
    // Only the first two names start with "ab"; "LAB ABRAR" contains the letters only further in.
    base.exec("insert into encoursdetail (numero, nom, client) values (20, 'ABDELLI SARL', 1)");
    base.exec("insert into encoursdetail (numero, nom, client) values (21, 'ABC INFORMATIQUE', 1)");
    base.exec("insert into encoursdetail (numero, nom, client) values (22, 'LAB ABRAR', 1)");
    std::unique_ptr<ListScreen> list(createEncoursList());
    showActive(list.get());
    QHeaderView* header = list->grid()->horizontalHeader();
    // Clicking the fifth section makes the name column the search column, and the label shows its
    // caption.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(4) + 5, 5));
    EXPECT_EQ(list->searchLabel()->text(), "Identité");
    list->searchBox()->setFocus();
    // Typed in lower case, yet the upper-case names are still found.
    type("ab");
    QStringList names;
    // The dataset holds only the rows that remain after the search.
    for (int r = 0; r < items.rowCount(); ++r)
        names << items.value(r, items.field("NOM").index()).toString();
    // ABDELLI is expected before ABC, which is not name order; the rows keep the order of items 20
    // and 21.
    EXPECT_EQ(names, QStringList({"ABDELLI SARL", "ABC INFORMATIQUE"}));
    EXPECT_EQ(list->grid()->model()->headerData(11, Qt::Horizontal).toString(), "N°Facture");
    // The invoice-number column caption is drawn in red.
    EXPECT_EQ(list->grid()->model()->headerData(11, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
}

TEST_F(EncoursScreenTest, TheRibbonEntryOpensTheListInTheMainWindowAndClosingItClosesTheDataset)
{
    // Registers the work-in-progress screens so that the main window can open "Encours".
    registerWipScreens();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    auto* list = main.openScreen<ListScreen>("Encours");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "TFrmencours");
    EXPECT_EQ(list->windowTitle(), "Travaux Encours");
    // The five items of the demonstration database.
    EXPECT_EQ(items.rowCount(), 5);
    QStringList menu;
    for (QAction* a : list->findChild<QPushButton*>("Imprimer")->menu()->actions())
        menu << a->text();
    EXPECT_EQ(menu, QStringList({"Etat Global des Encours Non Facturés", "Etat des Encours Non Facturés/Client"}));
    // Closing the MDI frame closes the list; the short wait lets the pending close events run
    // before the checks.
    main.frames().first()->close();
    QTest::qWait(20);
    EXPECT_TRUE(main.frames().isEmpty());
    // Closing the list also closes the shared dataset.
    EXPECT_FALSE(items.isOpen());
}

// The client's particulars are copies of the client picked: shown, never typed or ticked, and
// Enter from the client code goes on to the service.
TEST_F(EncoursScreenTest, TheCopiedClientFieldsAreReadOnlyOnTheScreenOpenedFromTheRibbon)
{
    registerWipScreens();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    auto* list = main.openScreen<ListScreen>("Encours");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(items.locate("NUMERO", 1));
    onNextActiveModal([&](QWidget* w) {
        auto* edit = static_cast<TFrmEncoursMAJ*>(w);
        for (const char* field : {"ADRESSE", "MFISCAL"}) {
            // binder() maps each field name to the control bound to it.
            auto* text = qobject_cast<QLineEdit*>(edit->binder().control(field));
            ASSERT_NE(text, nullptr) << field;
            EXPECT_TRUE(text->isReadOnly()) << field;
            EXPECT_EQ(text->focusPolicy(), Qt::NoFocus) << field;
        }
        for (const char* field : {"EXONORE", "RETENUEON"}) {
            auto* box = qobject_cast<QCheckBox*>(edit->binder().control(field));
            ASSERT_NE(box, nullptr) << field;
            EXPECT_FALSE(box->isEnabled()) << field;
        }
        // Enter from the client code skips the read-only copies and lands on the service.
        edit->clientEdit()->setFocus(Qt::MouseFocusReason);
        key(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), edit->serviceEdit());
        QTest::mouseClick(edit->cancelButton(), Qt::LeftButton);
    });
    list->BtnModifierClick();
}

// "Imprimer": the period asked by the date-range dialog, or the client and period by the client
// picker, then the preview of the items; a cancelled question shows nothing.
TEST_F(EncoursScreenTest, ImprimerAsksThePeriodOrTheClientThenPreviews)
{
    std::unique_ptr<ListScreen> list(createEncoursList());
    showActive(list.get());
    const QList<QAction*> reports = list->findChild<QPushButton*>("Imprimer")->menu()->actions();
    ASSERT_EQ(reports.size(), 2);
    int previews = 0;
    // Counts each preview and closes it at once, so the report action returns.
    const auto closePreview = [&](QWidget* w) {
        EXPECT_NE(qobject_cast<reports::PreviewDialog*>(w), nullptr);
        ++previews;
        static_cast<QDialog*>(w)->reject();
    };

    // Report 0 asks for a period with the date-range dialog; the preview handler is queued before
    // accept, because accepting leads straight to the preview.
    onNextModal([&](QWidget* w) {
        auto* dates = qobject_cast<TFrmSelDateDuAu*>(w);
        ASSERT_NE(dates, nullptr);
        dates->duEdit()->setDate(QDate(2026, 1, 1));
        dates->auEdit()->setDate(QDate(2026, 12, 31));
        onNextModal(closePreview);
        dates->accept();
    });
    reports[0]->trigger();
    EXPECT_EQ(previews, 1);

    // Report 1 asks with the client picker, its date box shown; rejecting it leaves the preview
    // count at 1.
    onNextModal([&](QWidget* w) {
        auto* picker = qobject_cast<TFrmClientSelect*>(w);
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(picker->dateBox()->isVisible());
        picker->reject();
    });
    reports[1]->trigger();
    EXPECT_EQ(previews, 1);

    onNextModal([&](QWidget* w) {
        auto* picker = qobject_cast<TFrmClientSelect*>(w);
        ASSERT_NE(picker, nullptr);
        // Client 7 with a start date set; the picker's end date is left as it is.
        ASSERT_TRUE(picker->dataset().locate("CLIENT", 7));
        picker->duEdit()->setDate(QDate(2026, 1, 1));
        onNextModal(closePreview);
        picker->choose();
    });
    reports[1]->trigger();
    EXPECT_EQ(previews, 2);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}
