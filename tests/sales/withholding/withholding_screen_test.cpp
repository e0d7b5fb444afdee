// The withholding register driven by keys over the demonstration database, opened from the ribbon
// of the main window; the certificates previewed from the register and from the invoices; the
// declaration file exported from the register.
#include "active_modal.h"
#include "date_range_dialog.h"
#include "facture_screens.h"
#include "frm_main.h"
#include "handover.h"
#include "list_screen.h"
#include "preview_dialog.h"
#include "sales_module.h"
#include "main_window_fixture.h"
#include "screen_fixture.h"
#include "title_search.h"
#include "withholding_screens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Fixture for the register screens. entries is the dataset named icertificat, whose rows the
// register shows.
struct WithholdingScreenTest : ScreenTest {
    db::Dataset& entries = ds("icertificat");

    static QLineEdit* edit(QWidget* screen, const char* field)
    {
        return screen->findChild<QLineEdit*>(QString::fromLatin1(field));
    }
    // ASSERT inside a void helper stops only the helper, and the test goes on to its later checks.
    static void choose(QWidget* screen, const char* field, const QString& entry)
    {
        auto* box = screen->findChild<QComboBox*>(QString::fromLatin1(field));
        ASSERT_NE(box, nullptr) << field;
        const int i = box->findText(entry);
        ASSERT_GE(i, 0) << entry.toStdString();
        // setCurrentIndex does not emit activated, which Qt emits only on a user's choice, so it
        // is emitted here to make the screen react as it would to a pick.
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    // A missing button records a failure with its caption and returns null.
    static QPushButton* button(QWidget* w, const char* caption)
    {
        auto* b = w->findChild<QPushButton*>(QString::fromUtf8(caption));
        EXPECT_NE(b, nullptr) << caption;
        return b;
    }
};

} // namespace

TEST_F(WithholdingScreenTest, TheRibbonOpensTheRegisterAndThePeriodicStatementAndClosesThem)
{
    // The withholding screens are registered before the main window is built, so the ribbon can
    // open them.
    registerWithholdingScreens();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());

    // The dataset's statement before the register opens. After the screen closes it must be the
    // same again.
    const QString found = entries.sql();
    auto* list = main.openScreen<ListScreen>("Retenues à la Source");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "TfRMretenuesource");
    EXPECT_EQ(list->windowTitle(), "Retenues Quotidiènnes");
    // The demonstration register holds six entries.
    EXPECT_EQ(entries.rowCount(), 6);
    for (const char* caption : {"Ajouter", "Modifier", "Supprimer", "Imprimer", "Export TEJ", "Fermer"})
        EXPECT_NE(list->findChild<QPushButton*>(QString::fromUtf8(caption)), nullptr) << caption;
    QStringList menu;
    for (QAction* a : list->findChild<QMenu*>("MenuImprimer")->actions())
        menu << a->text();
    EXPECT_EQ(menu, QStringList({"Certificat de Retenue", "Etat périodique des Retenue", "Etat des Retenues par Tier",
                                 "Etat des Retenue Déclarées", "Etat des Retenues en Instance", "Etat Par Type de Retenue"}));
    // qWait lets the close and its deferred deletion run before the frame list and dataset are
    // checked.
    main.frames().first()->close();
    QTest::qWait(20);
    EXPECT_TRUE(main.frames().isEmpty());
    EXPECT_FALSE(entries.isOpen());
    EXPECT_EQ(entries.sql(), found) << "the statement the register found comes back";

    QString preview;
    // The date dialog is modal, and the preview opens as its own modal after accept. The inner
    // handler is therefore registered before accept() so it catches the preview.
    onNextModal([&](QWidget* w) {
        auto* dates = qobject_cast<TFrmSelDateDuAu*>(w);
        ASSERT_NE(dates, nullptr);
        dates->duEdit()->setDate(QDate(2026, 10, 1));
        dates->auEdit()->setDate(QDate(2026, 12, 31));
        onNextModal([&](QWidget* shown) {
            preview = shown->windowTitle();
            static_cast<QDialog*>(shown)->reject();
        });
        dates->accept();
    });
    QTest::mouseClick(main.window().button("Etat Périodique des Retenues à la Source"), Qt::LeftButton);
    EXPECT_EQ(preview, "Etat des Retenues");
}

// A new entry: the first field, the number and the day; the supplier typed becomes the
// beneficiary, its too long tax number cut with the user told; the rate changed after the gross
// amount recomputes the amount withheld; a list entry stores its code.
TEST_F(WithholdingScreenTest, ANewEntryTakesTheSupplierAndRecomputesTheAmountWithheld)
{
    module.connection(); // the data module's connection sees what the fixture commits
    // The tax number is 15 characters, two more than the 13 the screen keeps. The e-mail is
    // checked later in the saved row.
    base.exec("update fournis set mfiscal = '1023654SAM000XY', email = 'ventes@sfaxinfo.tn' where fournis = 2");
    std::unique_ptr<ListScreen> list(createRetenueSourceList());
    showActive(list.get());
    onNextActiveModal([&](QWidget* w) {
        EXPECT_EQ(QApplication::activeModalWidget(), w) << "the edit screen is modal";
        EXPECT_EQ(w->windowTitle(), "Retenues à la Source");
        EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget*>("DATERETENUE")) << "the date comes first";
        // With six demonstration entries the next number is 7, and the date defaults to today.
        EXPECT_EQ(edit(w, "NUMERO")->text(), "7");
        EXPECT_EQ(entries.value("DATERETENUE").toDate(), QDate::currentDate());

        // Return leaves the code field, which copies supplier 2 into the beneficiary fields.
        typeInto(edit(w, "CODE"), "2");
        key(Qt::Key_Return);
        EXPECT_EQ(edit(w, "NOMBENEFICIARE")->text(), "SFAX INFORMATIQUE");
        EXPECT_EQ(edit(w, "IDENTIFIANT")->text(), "1023654SAM000");
        ASSERT_EQ(errors.messages.size(), 1);
        EXPECT_EQ(errors.messages.first(),
                  "Le matricule fiscal « 1023654SAM000XY » dépasse 13 caractères : « 1023654SAM000 » est gardé.");
        choose(w, "TYPEIDENTIFIANT", "1: Matricule Fiscal");
        choose(w, "PHYSIQUEMORALE", "2: Personne Morale");

        // A rate of 1.5 on a gross of 1000 gives 15. Changing the rate to 2 gives 20 without the
        // gross amount being touched.
        typeInto(edit(w, "TAUX"), "1.5");
        typeInto(edit(w, "MONTANTBRUT"), "1000");
        key(Qt::Key_Return);
        EXPECT_DOUBLE_EQ(entries.value("MONTANTRETENUE").toDouble(), 15);
        typeInto(edit(w, "TAUX"), "2");
        key(Qt::Key_Return);
        EXPECT_DOUBLE_EQ(entries.value("MONTANTRETENUE").toDouble(), 20) << "leaving the rate recomputes too";
        // The gross amount includes the VAT: the amount before tax follows from its rate.
        typeInto(edit(w, "TAUXTVA"), "19");
        key(Qt::Key_Return);
        // 1000 / 1.19 = 840.336..., kept to three decimals.
        EXPECT_DOUBLE_EQ(entries.value("MONTANTHT").toDouble(), 840.336);
        // 1190 / 1.19 = 1000 before tax. The withholding stays on the gross amount: 2% of 1190 =
        // 23.8.
        typeInto(edit(w, "MONTANTBRUT"), "1190");
        key(Qt::Key_Return);
        EXPECT_DOUBLE_EQ(entries.value("MONTANTHT").toDouble(), 1000);
        EXPECT_DOUBLE_EQ(entries.value("MONTANTRETENUE").toDouble(), 23.8);
        // F10 saves the entry and closes the modal edit screen.
        key(Qt::Key_F10);
    });
    button(list.get(), "Ajouter")->click();
    // Each list entry is stored as the code before its colon: "2: Personne Morale" stores 2, and
    // "1: Matricule Fiscal" stores 1.
    EXPECT_EQ(scalar("select nombeneficiare || '|' || identifiant || '|' || physiquemorale || '|' || typeidentifiant "
                     "|| '|' || clientfrs || '|' || email from retenuealasource where numero = 7")
                  .toString(),
              "SFAX INFORMATIQUE|1023654SAM000|2|1|2|ventes@sfaxinfo.tn");
    EXPECT_DOUBLE_EQ(scalar("select montantretenue from retenuealasource where numero = 7").toDouble(), 23.8);
    EXPECT_DOUBLE_EQ(scalar("select montantht from retenuealasource where numero = 7").toDouble(), 1000);
}

TEST_F(WithholdingScreenTest, TheFirstEntryOfAnEmptyRegisterIsNumberOneOfToday)
{
    // With the register empty, numbering starts at 1.
    base.exec("delete from retenuealasource");
    std::unique_ptr<ListScreen> list(createRetenueSourceList());
    showActive(list.get());
    onNextActiveModal([&](QWidget* w) {
        EXPECT_EQ(edit(w, "NUMERO")->text(), "1");
        EXPECT_EQ(entries.value("DATERETENUE").toDate(), QDate::currentDate());
        // Code 1 copies the supplier BUROTEC, and no warning is expected since nothing is cut.
        typeInto(edit(w, "CODE"), "1");
        key(Qt::Key_Return);
        key(Qt::Key_F10);
    });
    button(list.get(), "Ajouter")->click();
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    // 'TODAY' is the server's literal for the current date, matching the default date of the new
    // entry.
    EXPECT_EQ(scalar("select numero || '|' || nombeneficiare from retenuealasource where dateretenue = 'TODAY'").toString(),
              "1|BUROTEC");
}

// The picker opened on an unknown code and closed without a choice copies nothing: the entry
// keeps its supplier and its code.
TEST_F(WithholdingScreenTest, ACancelledSupplierPickerCopiesNothing)
{
    std::unique_ptr<ListScreen> list(createRetenueSourceList());
    showActive(list.get());
    // Entry 1 belongs to supplier 1, BUROTEC.
    ASSERT_TRUE(entries.locate("NUMERO", 1));
    bool picked = false;
    onNextActiveModal([&](QWidget* w) {
        // The picker handler is registered before the unknown code is typed, because Return on
        // code 77 opens the picker as a nested modal.
        onNextActiveModal([&](QWidget* picker) {
            picked = true;
            EXPECT_EQ(picker->windowTitle(), "Fournisseur");
            key(Qt::Key_Escape);
        });
        typeInto(edit(w, "CODE"), "77");
        key(Qt::Key_Return);
        EXPECT_TRUE(picked);
        // Escape in the picker restores the previous code and leaves the copied supplier
        // untouched.
        EXPECT_EQ(edit(w, "CODE")->text(), "1");
        EXPECT_EQ(edit(w, "NOMBENEFICIARE")->text(), "BUROTEC");
        // The edit screen is made active again after the picker, so the typed keys reach it.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        // Leaving the code of the supplier already copied keeps what was typed since.
        typeInto(edit(w, "IDENTIFIANT"), "0456123B");
        // Leaving code 1, the supplier already copied, does not copy it again over the edited tax
        // number.
        typeInto(edit(w, "CODE"), "1");
        key(Qt::Key_Return);
        EXPECT_EQ(edit(w, "IDENTIFIANT")->text(), "0456123B");
        // fermer closes without saving, so the stored tax number stays the demonstration value.
        button(w, "fermer")->click();
    });
    button(list.get(), "Modifier")->click();
    EXPECT_EQ(scalar("select identifiant from retenuealasource where numero = 1").toString(), "0456123BAM000")
        << "closed with fermer: nothing saved";
}

TEST_F(WithholdingScreenTest, CertificatesArePreviewedFromTheRegisterAndFromTheInvoices)
{
    std::unique_ptr<ListScreen> list(createRetenueSourceList());
    showActive(list.get());
    // Imprimer previews the certificate of the current entry, number 3, on one page.
    ASSERT_TRUE(entries.locate("NUMERO", 3));
    QString title;
    int pages = 0;
    onNextModal([&](QWidget* w) {
        title = w->windowTitle();
        pages = static_cast<reports::PreviewDialog*>(w)->model().pageCount();
        static_cast<QDialog*>(w)->reject();
    });
    button(list.get(), "Imprimer")->click();
    EXPECT_EQ(title, "Certificat de Retenue à la Source");
    EXPECT_EQ(pages, 1);
    // The register is destroyed before the invoice list opens.
    list.reset();

    std::unique_ptr<ListScreen> invoices(createFactureList());
    showActive(invoices.get());
    title.clear();
    onNextModal([&](QWidget* w) {
        title = w->windowTitle();
        static_cast<QDialog*>(w)->reject();
    });
    button(invoices.get(), "Imprimer Certificat")->click();
    EXPECT_EQ(title, "Certificat de Retenue à la Source");

    // "Imprimer RS" of the invoice edit screen.
    title.clear();
    // The invoice edit screen is modal. Its certificate preview is caught by the inner handler,
    // and then the edit screen is rejected.
    onNextActiveModal([&](QWidget* edit) {
        onNextModal([&](QWidget* w) {
            title = w->windowTitle();
            static_cast<QDialog*>(w)->reject();
        });
        button(edit, "Imprimer RS")->click();
        static_cast<QDialog*>(edit)->reject();
    });
    button(invoices.get(), "Modifier")->click();
    EXPECT_EQ(title, "Certificat de Retenue à la Source");
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

TEST_F(WithholdingScreenTest, ExportTejWritesTheMonthOrSaysWhatIsMissing)
{
    module.connection();
    // Entry 5 without an e-mail makes the export refuse the whole month.
    base.exec("update retenuealasource set email = null where numero = 5");
    QTemporaryDir folder;
    std::unique_ptr<ListScreen> list(createRetenueSourceList());
    showActive(list.get());
    // Each export sets the year to 2026, the month to index 10 and the folder, then runs after on
    // the open dialog.
    const auto exportMonth = [&](std::function<void(TFrmExportTej*)> after) {
        onNextActiveModal([&](QWidget* w) {
            auto* dialog = qobject_cast<TFrmExportTej*>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->yearBox()->setValue(2026);
            // Index 10 gives month 11, as the file name 1523846K-2026-11-0.xml shows.
            dialog->monthBox()->setCurrentIndex(10);
            dialog->folderEdit()->setText(folder.path());
            after(dialog);
        });
        button(list.get(), "Export TEJ")->click();
    };
    exportMonth([&](TFrmExportTej* dialog) {
        button(dialog, "Exporter")->click();
        // A refused export keeps the dialog open and writes no file, which the empty folder
        // confirms.
        EXPECT_TRUE(dialog->isVisible()) << "refused: the dialog stays";
        ASSERT_EQ(errors.messages.size(), 1);
        EXPECT_EQ(errors.messages.first(), "Aucun fichier n'a été écrit.\nRetenue N° 5 (ANNA MULLER) : il manque « e-mail ».");
        dialog->reject();
    });
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    // With the e-mail restored, the same month exports.
    base.exec("update retenuealasource set email = 'anna.muller@gmx.de' where numero = 5");
    QString told;
    exportMonth([&](TFrmExportTej* dialog) {
        onNextModal([&](QWidget* box) {
            told = qobject_cast<QMessageBox*>(box)->text();
            static_cast<QDialog*>(box)->accept();
        });
        button(dialog, "Exporter")->click();
    });
    const QString path = QDir(folder.path()).filePath("1523846K-2026-11-0.xml");
    // The message names the written file and counts four certificates for that month.
    EXPECT_EQ(told, QStringLiteral("Déclaration écrite : %1 (4 certificat(s)).").arg(path));
    EXPECT_TRUE(QFile::exists(path));
}

// A click on a title makes its column the search column; the name is searched under the column's
// own spelling (NOMBENEFICIARE), dates as the server writes them.
TEST_F(WithholdingScreenTest, TheRegisterIsSearchedByTheColumnWhoseTitleWasClicked)
{
    std::unique_ptr<ListScreen> list(createRetenueSourceList());
    showActive(list.get());
    // Clicking a title chooses the search column. The search box is cleared and typed into, and
    // the beneficiary names left in the dataset are returned.
    const auto search = [&](int column, const QString& text) {
        list->search()->titleClick(column);
        list->searchBox()->setFocus();
        list->searchBox()->clear();
        type(text);
        QStringList names;
        for (int row = 0; row < entries.rowCount(); ++row)
            names << entries.value(row, entries.field("NOMBENEFICIARE").index()).toString();
        return names;
    };
    EXPECT_EQ(search(4, "SOU"), QStringList{"SOUSSE IMPRESSION"});
    EXPECT_EQ(list->searchLabel()->text(), "Nom Prénom Ou Raison Sociale");
    // Dates are matched on the server's text form, so "27-OCT" finds an entry of 27 October 2026.
    EXPECT_EQ(search(1, "27-OCT"), QStringList{"SOUSSE IMPRESSION"}) << "the server writes a date 27-OCT-2026";
    EXPECT_EQ(search(3, "08"), QStringList{"MOHAMED KAROUI"});
    // A quote in the text is searched for as a character and breaks no statement, so no error is
    // shown.
    EXPECT_EQ(search(0, "O'").size(), 0) << "a quote is searched, not spliced";
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}
