// The supplier and product screens driven by keys and clicks over the demonstration database, and
// opened from the ribbon of the main window.
#include "active_modal.h"
#include "data_grid.h"
#include "date_range_dialog.h"
#include "frm_main.h"
#include "frm_mot_passe_user.h"
#include "handover.h"
#include "list_screen.h"
#include "product_screens.h"
#include "purchases_module.h"
#include "main_window_fixture.h"
#include "screen_fixture.h"
#include "supplier_screens.h"
#include "supplier_select.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Adds nothing to ScreenTest, so these tests share its database and helpers (ds, type, key,
// button, errors, module) under a suite name of their own.
struct SupplierScreenTest : ScreenTest {};

} // namespace

TEST_F(SupplierScreenTest, TheRibbonOpensTheSuppliersTheProductsAndTheStockReportAndClosesThem)
{
    // Both registrations are made before the main window is built, so that openScreen, the ribbon
    // button and the report action below can find these screens.
    registerSupplierScreens();
    registerStockScreens();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());

    auto* list = main.openScreen<ListScreen>("Fournisseurs");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "Fournisseurs");
    // The supplier list's dataset holds the four suppliers of the demonstration database.
    EXPECT_EQ(ds("ifournis").rowCount(), 4);
    QStringList menu;
    for (QAction* a : list->findChild<QMenu*>("MenuRapports")->actions())
        menu << a->text();
    EXPECT_EQ(menu, QStringList({"Liste des Fournisseurs", "Soldes Fournisseurs", "Relevé de Compte Fournisseur",
                                 "Echéances Fournisseurs", "Echéances d'Un Fournisseur"}));
    // Closing the only frame and waiting briefly lets the close finish; the frame list must then
    // be empty and the supplier dataset closed with its screen.
    main.frames().first()->close();
    QTest::qWait(20);
    EXPECT_TRUE(main.frames().isEmpty());
    EXPECT_FALSE(ds("ifournis").isOpen());

    QString caption;
    int products = 0;
    // The handler is set up before the click because the product chooser opens modally inside the
    // click; it reads the caption and the row count, then rejects so that the click returns.
    onNextModal([&](QWidget* w) {
        caption = w->windowTitle();
        products = static_cast<SelectScreen*>(w)->dataset().rowCount();
        static_cast<QDialog*>(w)->reject();
    });
    QTest::mouseClick(main.window().button("Articles & Produits Achetés"), Qt::LeftButton);
    EXPECT_EQ(caption, "Produits et Articles Achetés et Charges");
    EXPECT_EQ(products, 5);

    // The stock report asks for its date through TFrmSelDateDuAu; the handler checks that the
    // second date edit is hidden, and rejecting it ends the report.
    bool asked = false;
    onNextModal([&](QWidget* w) {
        auto* dates = qobject_cast<TFrmSelDateDuAu*>(w);
        ASSERT_NE(dates, nullptr);
        asked = true;
        EXPECT_FALSE(dates->auEdit()->isVisibleTo(dates)) << "one date only";
        dates->reject();
    });
    // The action is found by its text in the fleet reports menu and triggered, which opens the
    // date dialog handled above.
    for (QAction* a : main.window().fleetReports()->actions())
        if (a->text() == "Etat des Stocks")
            a->trigger();
    EXPECT_TRUE(asked);
}

TEST_F(SupplierScreenTest, ASupplierWithoutCodeIsRefusedWithAMessageAndStaysOnScreen)
{
    std::unique_ptr<ListScreen> list(createSupplierList());
    showActive(list.get());
    // The edit screen opened by Ajouter is driven from inside its modal loop: Valider with only a
    // name is refused, and then a code followed by F10 stores the row.
    onNextActiveModal([this](QWidget* edit) {
        edit->findChild<QLineEdit*>("IDENTITE")->setFocus();
        type("DELTA");
        button(edit, "Valider")->click();
        EXPECT_TRUE(edit->isVisible()) << "no code: the database refuses it";
        // A single error message is expected, and focus must go back to the code field so that
        // typing "77" lands there.
        ASSERT_EQ(errors.messages.size(), 1);
        EXPECT_EQ(errors.messages.first(), "Le champ « Code » doit être renseigné.");
        EXPECT_EQ(QApplication::focusWidget(), edit->findChild<QLineEdit*>("FOURNIS")) << "back on the code";
        type("77");
        key(Qt::Key_F10);
    });
    button(list.get(), "Ajouter")->click();
    // Read straight from the database, this shows that F10 saved the row under code 77 with the
    // name typed first.
    EXPECT_EQ(scalar("select identite from fournis where fournis = 77").toString(), "DELTA");
}

TEST_F(SupplierScreenTest, APickerOpenedOnZeroStartsUnfilteredAndCancellingItReturnsNothing)
{
    // A preset code of "0" counts as no code: the code box stays empty and all four suppliers are
    // listed.
    TFrmFrsSelect picker;
    picker.setPresetCode("0");
    picker.setDatesVisible(true);
    onNextActiveModal([&](QWidget*) {
        EXPECT_TRUE(picker.codeBox()->text().isEmpty());
        EXPECT_EQ(picker.dataset().rowCount(), 4);
        EXPECT_TRUE(picker.dateBox()->isVisible());
        key(Qt::Key_Escape);
    });
    // Escape closes the picker without a choice, so pick returns an empty optional.
    EXPECT_FALSE(picker.pick().has_value());

    TFrmFrsSelect chooser;
    onNextActiveModal([&](QWidget*) {
        // Typing "SF" into the identity box filters the list down to one supplier; Down and Return
        // then choose it, and the code and name come back in the PickedRow.
        chooser.identityBox()->setFocus();
        type("SF");
        EXPECT_EQ(chooser.dataset().rowCount(), 1);
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    });
    const std::optional<PickedRow> row = chooser.pick();
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->code, "2");
    EXPECT_EQ(row->label, "SFAX INFORMATIQUE");
}

TEST_F(SupplierScreenTest, AChargeKindTypedInAnotherCaseIsStoredAsSpelledAndAnUnknownOneOpensTheChooser)
{
    db::Connection& c = module.connection();
    // The lookup trims the spaces and ignores case, but returns the kind as it is stored; an
    // unknown kind gives an empty optional.
    EXPECT_EQ(storedChargeKind(c, " carburant "), std::optional<QString>("CARBURANT"));
    EXPECT_FALSE(storedChargeKind(c, "VOYAGES").has_value());

    std::unique_ptr<db::Dataset> products = module.ownDataset("iproduitscharge");
    products->open();
    ASSERT_TRUE(products->locate("CODE", "GASOIL"));
    TFrmarticleMAJ edit(*products);
    EXPECT_TRUE(edit.binder().control("TYPEENTRETIEN")->isVisibleTo(&edit)) << "maintenance picks parts by it";
    edit.chargeBox()->setText("impression");
    // TypeChargeExit is called directly, as if the field had lost focus; a known kind is written
    // to TYPECHARGE in its stored spelling.
    edit.TypeChargeExit();
    EXPECT_EQ(products->value("TYPECHARGE").toString(), "IMPRESSION");

    edit.chargeBox()->setText("VOYAGES");
    // An unknown kind opens the charge chooser; rejecting it keeps the text as typed.
    onNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    edit.TypeChargeExit();
    EXPECT_EQ(edit.chargeBox()->text(), "VOYAGES") << "a cancelled chooser leaves the typed text";
    edit.chargeBox()->setText("VOYAGES");
    // This time the chooser is moved to CARBURANT and chosen, and that value is the one stored.
    onNextModal([](QWidget* w) {
        auto* chooser = static_cast<SelectScreen*>(w);
        chooser->dataset().locate("CHARGE", "CARBURANT");
        chooser->choose();
    });
    edit.TypeChargeExit();
    EXPECT_EQ(products->value("TYPECHARGE").toString(), "CARBURANT");
    edit.reject();
}

TEST_F(SupplierScreenTest, InChoosingModeEnterReturnsTheProductCodeAndDesignation)
{
    // In Pick mode, Return on the grid ends the dialog with the current row's code and
    // designation.
    TfrmproduitSelect list(CallingMode::Pick);
    onNextActiveModal([&](QWidget*) {
        list.dataset().locate("CODE", "TONER-HP");
        list.grid()->setFocus();
        key(Qt::Key_Return);
    });
    const std::optional<PickedRow> row = list.pick();
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->code, "TONER-HP");
    EXPECT_EQ(row->label, "TONER HP LASERJET 59A");
}
