// "Export TEIF" of the invoice list and of the credit-note list, opened from the ribbon of the main
// window: the rows marked with Shift and the arrows, or the current one, written into the folder
// chosen in the folder dialog, each file checked against the official schema; a document that
// lacks a datum is named and no file is written.
#include "data_grid.h"
#include "list_screen.h"
#include "main_window_fixture.h"
#include "sales_module.h"
#include "screen_fixture.h"
#include "teif_export.h"
#include "teif_schema.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct TeifExportTest : ScreenTest {
    QTemporaryDir folder;

    // Clicks "Export TEIF" and chooses `where` in the folder dialog; the message of success that
    // follows is read and closed.
    QString exportInto(ListScreen* list, const QString& where, bool succeeds = true)
    {
        QString told;
        onNextModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr) << "the folder is asked first";
            EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
            if (succeeds)
                onNextModal([&](QWidget* box) {
                    if (auto* message = qobject_cast<QMessageBox*>(box))
                        told = message->text();
                    static_cast<QDialog*>(box)->accept();
                });
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(where); // typed in the dialog's field
            static_cast<QDialog*>(dialog)->accept(); // as its "Choose" button does
        });
        QTest::mouseClick(button(list, "Export TEIF"), Qt::LeftButton);
        return told;
    }
    // A click on the list's first row, as a user starts marking rows.
    static void clickFirstRow(LoggedInMainWindow& main, ListScreen* list)
    {
        main.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main.window()));
        DataGrid* grid = list->grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
        ASSERT_EQ(QApplication::focusWidget(), grid);
    }
    QStringList files(const QString& where) const { return QDir(where).entryList(QDir::Files, QDir::Name); }
};

} // namespace

TEST_F(TeifExportTest, TheMarkedInvoicesOrTheCurrentCreditNoteGoIntoTheChosenFolder)
{
    if (!teifSchemaCheckAvailable())
        GTEST_SKIP() << "python3-xmlschema is not installed";
    registerInvoiceScreens();
    registerCreditNoteScreens();
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());

    auto* invoices = main.openScreen<ListScreen>(" Factures Clients");
    ASSERT_NE(invoices, nullptr);
    clickFirstRow(main, invoices);
    EXPECT_EQ(teifExportNumbers(*invoices), QList<int>{7}) << "the newest invoice first";
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(teifExportNumbers(*invoices), QList<int>({5, 6, 7})) << "marked with Shift and the arrows";
    const QString told = exportInto(invoices, folder.path());
    EXPECT_EQ(told, QStringLiteral("Fichier(s) TEIF écrit(s) dans %1 :\nfacture-5.xml\nfacture-6.xml\nfacture-7.xml")
                        .arg(QDir::toNativeSeparators(folder.path())));
    EXPECT_EQ(files(folder.path()), QStringList({"facture-5.xml", "facture-6.xml", "facture-7.xml"}));

    auto* notes = main.openScreen<ListScreen>("Avoirs Clients");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(teifExportNumbers(*notes), QList<int>{2}) << "the last credit note is current";
    EXPECT_TRUE(exportInto(notes, folder.path()).contains("avoir-2.xml"));
    EXPECT_EQ(files(folder.path()), QStringList({"avoir-2.xml", "facture-5.xml", "facture-6.xml", "facture-7.xml"}));
    QStringList paths;
    for (const QString& name : files(folder.path()))
        paths << QDir(folder.path()).filePath(name);
    EXPECT_EQ(teifSchemaErrors(paths), QString());
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

TEST_F(TeifExportTest, AnInvoiceWhoseClientHasNoIdentifierIsNamedAndNothingIsWritten)
{
    registerInvoiceScreens();
    base.exec("update clifacture set mfiscal = null where nfacture in (4, 6)");
    base.exec("update client set mfiscal = null where client in (5, 8)");
    LoggedInMainWindow main;
    ASSERT_TRUE(main.loggedIn());
    auto* invoices = main.openScreen<ListScreen>(" Factures Clients");
    ASSERT_NE(invoices, nullptr);
    clickFirstRow(main, invoices);
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(teifExportNumbers(*invoices), QList<int>({4, 5, 6, 7}));
    exportInto(invoices, folder.path(), false);
    EXPECT_EQ(errors.messages, QStringList{"Aucun fichier n'a été écrit.\n"
                                           "Facture N° 4 (GARAGE BEN SALAH) : il manque « Matricule Fiscal » du client.\n"
                                           "Facture N° 6 (PHARMACIE EL AMEN) : il manque « Matricule Fiscal » du client."});
    EXPECT_TRUE(files(folder.path()).isEmpty()) << files(folder.path()).join(' ').toStdString();
}
