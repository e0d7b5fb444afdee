// The clients list and its edit screen, driven by keys and clicks over a real database.
#include "client_export.h"
#include "client_screens.h"
#include "data_grid.h"
#include "list_screen.h"
#include "readers.h"
#include "row_count_label.h"
#include "user_preferences.h"
#include "sales_module.h"
#include "active_modal.h"
#include "screen_fixture.h"
#include "screen_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Fixture over the "iclient" dataset. codes reads its CLIENT column in row order, so one check
// covers both the filter and the sort.
struct ClientListTest : ScreenTest {
    db::Dataset& clients = ds("iclient");

    QStringList codes()
    {
        QStringList out;
        for (int r = 0; r < clients.rowCount(); ++r)
            out << clients.value(r, clients.field("CLIENT").index()).toString();
        return out;
    }
    // Clicks five pixels inside the section of the column. In the tests below this makes the
    // column the search column and sorts the list by it.
    static void clickTitle(DataGrid* grid, int column)
    {
        QHeaderView* header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(column) + 5, 5));
    }
    // The rows the grid shows whose field reads `text`.
    static int rowsShowing(DataGrid* grid, const char* field, const QString& text)
    {
        // Finds the grid column of the field by comparing each column's field name.
        const auto& columns = grid->datasetModel()->columns();
        int column = 0;
        while (column < columns.size() && columns[column].field != QLatin1String(field))
            ++column;
        int n = 0;
        // Hidden rows are skipped and cell text is trimmed, so the count matches what the user
        // sees.
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (!grid->isRowHidden(r) && grid->model()->index(r, column).data().toString().trimmed() == text)
                ++n;
        return n;
    }
};

} // namespace

TEST_F(ClientListTest, TheFirstClientOfAnEmptyFileGetsCodeOneAndUntickedBoxesStoreZero)
{
    // A file without clients has no documents either: they would keep their clients.
    for (const char* table : {"clifacture", "cliavoir", "clientdevis", "encoursdetail", "clientreg", "client"})
        base.exec(QStringLiteral("delete from %1").arg(table));
    std::unique_ptr<ListScreen> list(createClientList());
    showActive(list.get());
    // The edit screen is modal, so its handler is queued before Ajouter is clicked.
    onNextActiveModal([](QWidget* edit) {
        EXPECT_EQ(edit->windowTitle(), "Client");
        // In an empty file the next code offered is 1.
        EXPECT_EQ(edit->findChild<QLineEdit*>("CLIENT")->text(), "1");
        EXPECT_EQ(edit->findChild<QDateEdit*>("DATEREPORT")->date(), QDate::currentDate());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "CLIENT") << "the first field is active";
        // Return moves from field to field. After the first one the typing goes to the name, and
        // the address and postal code are passed over empty.
        key(Qt::Key_Return);
        type("sfax transit");
        key(Qt::Key_Return); // Adresse
        key(Qt::Key_Return); // Code Postal
        key(Qt::Key_Return); // Ville
        type("sfax");
        auto* devise = edit->findChild<QComboBox*>("DEVISE");
        EXPECT_GE(devise->findText("EUR"), 0) << "the currencies of the database are offered";
        devise->setFocus();
        // Down picks a currency in the combo box and F10 validates the screen.
        key(Qt::Key_Down);
        key(Qt::Key_F10);
    });
    button(list.get(), "Ajouter")->click();
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    // With ||, a null in any field makes the whole result null. So the expected string shows that
    // the name is stored in upper case and that each unticked box stores 0, not null.
    EXPECT_EQ(scalar("select identite || '/' || ville || '/' || retenue || '/' || exonore || '/' || exoneretimbre "
                     "from client where client = 1")
                  .toString()
                  .toStdString(),
              "SFAX TRANSIT/SFAX/0/0/0");
    // An opening balance left empty is stored as zero.
    EXPECT_EQ(scalar("select report from client where client = 1"), QVariant(0.0));
    EXPECT_FALSE(scalar("select devise from client where client = 1").toString().trimmed().isEmpty());
    EXPECT_EQ(codes(), QStringList({"1"}));
}

TEST_F(ClientListTest, AFieldLeftIsAcceptedButADuplicateCodeKeepsTheScreenOpen)
{
    std::unique_ptr<ListScreen> list(createClientList());
    showActive(list.get());
    // Stays -1 unless the message is shown. The sink sets it from the grid at that moment.
    int shownWithTheMessage = -1;
    // The sink records each message and counts the grid rows showing code 4 while the message is
    // up. The previous sink is kept so it can be restored.
    const ErrorSink before = setErrorSink([&](const QString& m) {
        errors.messages << m;
        shownWithTheMessage = rowsShowing(list->grid(), "CLIENT", "4");
    });
    onNextActiveModal([&](QWidget* edit) {
        auto* code = edit->findChild<QLineEdit*>("CLIENT");
        // The demo file has codes up to 12, so 13 is offered.
        EXPECT_EQ(code->text(), "13");
        code->selectAll();
        type("4");
        edit->findChild<QLineEdit*>("IDENTITE")->setFocus();
        type("NOUVEAU CLIENT"); // a name: the client is never saved without one
        button(edit, "Valider")->click();
        // With a duplicate code, Valider leaves the edit screen open and puts the focus back on
        // the code.
        EXPECT_TRUE(edit->isVisible()) << "code 4 exists: the database refuses it";
        EXPECT_EQ(QApplication::focusWidget(), code) << "back on the code to correct";
        // The repaint makes the grid redraw the rows behind the screen, so a row showing the
        // unsaved code 4 would be counted.
        list->grid()->viewport()->repaint();
        EXPECT_EQ(rowsShowing(list->grid(), "CLIENT", "4"), 1) << "the list behind shows the stored client alone";
        code->selectAll();
        // Code 40 is free, so F10 saves the client under it and closes the screen.
        type("40");
        key(Qt::Key_F10);
    });
    button(list.get(), "Ajouter")->click();
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_EQ(errors.messages[0], "Ce code existe déjà.");
    EXPECT_EQ(shownWithTheMessage, 1) << "the list behind the message shows the stored client alone";
    EXPECT_EQ(scalar("select count(*) from client where client = 40 and identite = 'NOUVEAU CLIENT'").toInt(), 1);

    // An existing client given a code already taken: the list behind the message still shows
    // each client under its stored code.
    errors.messages.clear();
    shownWithTheMessage = -1;
    int shownAsCodeTwo = -1;
    setErrorSink([&](const QString& m) {
        errors.messages << m;
        shownWithTheMessage = rowsShowing(list->grid(), "CLIENT", "4");
        shownAsCodeTwo = rowsShowing(list->grid(), "CLIENT", "2");
    });
    // Moves the shared dataset to client 2, the row that Modifier then edits.
    ASSERT_TRUE(clients.locate("CLIENT", 2));
    onNextActiveModal([&](QWidget* edit) {
        auto* code = edit->findChild<QLineEdit*>("CLIENT");
        code->setFocus();
        code->selectAll();
        type("4");
        key(Qt::Key_F10);
        EXPECT_TRUE(edit->isVisible());
        // Fermer ends the edit after the refused save, so client 2 keeps its code.
        button(edit, "Fermer")->click();
    });
    button(list.get(), "Modifier")->click();
    // Puts back the sink that was active before the first setErrorSink.
    setErrorSink(before);
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_EQ(errors.messages[0], "Ce code existe déjà.");
    EXPECT_EQ(shownWithTheMessage, 1) << "client 4 alone under code 4";
    EXPECT_EQ(shownAsCodeTwo, 1) << "client 2 still under its code";
    EXPECT_EQ(scalar("select count(*) from client where client in (2, 4)").toInt(), 2);

    // "Fermer" on a modified row leaves it as it was.
    ASSERT_TRUE(clients.locate("CLIENT", 2));
    // The edit screen shows the stored values of client 2; the typed X must be dropped by Fermer.
    onNextActiveModal([](QWidget* edit) {
        EXPECT_EQ(edit->findChild<QLineEdit*>("IDENTITE")->text(), "SFAX OLIVE EXPORT");
        EXPECT_TRUE(edit->findChild<QCheckBox*>("EXONORE")->isChecked());
        edit->findChild<QLineEdit*>("IDENTITE")->setFocus();
        type("X");
        button(edit, "Fermer")->click();
    });
    button(list.get(), "Modifier")->click();
    EXPECT_EQ(scalar("select identite from client where client = 2").toString(), "SFAX OLIVE EXPORT");
}

TEST_F(ClientListTest, SearchingUnderATitleFiltersOnItsColumnHighestFirst)
{
    // Three codes start with 12 and 212 does not, so the search on codes can be seen to match on
    // the start of the code. Each name is C followed by the code.
    for (int code : {120, 121, 212, 1200})
        base.exec(QStringLiteral("insert into client (client, identite, telephone) values (%1, 'C%1', '71 %1')").arg(code));
    std::unique_ptr<ListScreen> list(createClientList());
    showActive(list.get());
    EXPECT_EQ(list->searchLabel()->text(), "Identité") << "names are searched before any title is clicked";
    list->searchBox()->setFocus();
    type("c12");
    // The search ignores case. Names sort descending as text, so C121 comes before C1200, which
    // comes before C120.
    EXPECT_EQ(codes(), QStringList({"121", "1200", "120"}));

    clickTitle(list->grid(), 0);
    EXPECT_EQ(list->searchLabel()->text(), "Code");
    EXPECT_EQ(codes().first(), "1") << "a title click sorts ascending";
    list->searchBox()->clear();
    list->searchBox()->setFocus();
    type("12");
    // On the code column the search keeps codes that start with 12, including the demo client 12.
    // They sort as numbers, highest first: 1200, 121, 120, 12.
    EXPECT_EQ(codes(), QStringList({"1200", "121", "120", "12"}));
    EXPECT_TRUE(list->searchBox()->hasFocus());

    clickTitle(list->grid(), 3);
    EXPECT_EQ(list->searchLabel()->text(), "Téléphone");
    list->searchBox()->clear();
    list->searchBox()->setFocus();
    type("71 12");
    // Telephones sort as text, highest first: "71 121", "71 1200", "71 120".
    EXPECT_EQ(codes(), QStringList({"121", "1200", "120"})) << "texts sort as texts";

    clickTitle(list->grid(), 2); // "Adresse": the list stays sorted by address, typing changes nothing
    const QString sql = clients.sql();
    list->searchBox()->setFocus();
    type("9");
    // The SQL is left as it was, so typing on this column filtered nothing.
    EXPECT_EQ(clients.sql(), sql);
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

TEST_F(ClientListTest, ExportExcelWritesTheListAsShownIntoTheDocumentsAndSaysWhere)
{
    QStringList opened;
    bool opens = true;
    // The opener records each path and returns `opens`, which stands for whether a spreadsheet
    // program started. The previous opener is put back after both exports.
    const SheetOpener previous = setSheetOpener([&](const QString& path) {
        opened << path;
        return opens;
    });
    std::unique_ptr<ListScreen> list(createClientList());
    showActive(list.get());
    // Column 1 is the name, so the typed letters filter on names.
    clickTitle(list->grid(), 1);
    list->searchBox()->setFocus();
    type("CL"); // "Identité" starting with CL
    QString told;
    onNextModal([&](QWidget* box) {
        told = static_cast<QMessageBox*>(box)->text();
        static_cast<QMessageBox*>(box)->accept();
    });
    button(list.get(), "Export Excel")->click();
    ASSERT_EQ(opened.size(), 1);
    // The file is written into the export folder, and the message gives its full path.
    EXPECT_EQ(QFileInfo(opened.first()).absolutePath(), QFileInfo(exportFolder()).absoluteFilePath());
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(opened.first()))) << told.toStdString();
    EXPECT_FALSE(told.contains("Aucun tableur"));

    opens = false; // no spreadsheet program on this desktop
    onNextModal([&](QWidget* box) {
        told = static_cast<QMessageBox*>(box)->text();
        static_cast<QMessageBox*>(box)->accept();
    });
    button(list.get(), "Export Excel")->click();
    setSheetOpener(previous);
    ASSERT_EQ(opened.size(), 2);
    QFile::remove(opened.last());
    // When no program opens the sheet, the message still gives the path and adds "Aucun tableur".
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(opened.last())) && told.contains("Aucun tableur")) << told.toStdString();
    // Only the first export is read back. Its rows are the heading and the one client whose name
    // starts with CL; the empty Fax leaves a trailing comma.
    const QString csv = runTool("xlsx2csv", {opened.first()});
    QFile::remove(opened.first());
    EXPECT_EQ(csv.split('\n', Qt::SkipEmptyParts),
              QStringList({"Code,Identité,Adresse,Téléphone,Fax", "4,CLINIQUE LES OLIVIERS,AVENUE DE LA LIBERTE 12,71 845 300,"}));
}

TEST_F(ClientListTest, TheRibbonEntryOpensTheMaximisedListAndClosingItClosesTheDataset)
{
    registerClientScreens();
    QWidget* w = createScreen("TFrmClient", nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "TFrmClient");
    EXPECT_EQ(w->windowTitle(), "Clients");
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    // The screen opens on the 12 clients of the demo file.
    EXPECT_EQ(clients.rowCount(), 12);
    for (const char* report : {"Relevé", "Soldes", "Fres Non Règlées"})
        EXPECT_TRUE(button(w, report)->isEnabled()) << report;
    QStringList menu;
    for (QAction* a : static_cast<ListScreen*>(w)->grid()->actions())
        menu << a->text();
    EXPECT_EQ(menu, QStringList({"Liste des Clients", "Soldes Clients", "Relevé de Compte Client", "Echéances Clients",
                                 "Echéances d'Un Client", "Bons de Transport Non Facturés"}));
    w->close(); // deletes itself
    // Closing the screen closes the shared dataset as well.
    EXPECT_FALSE(clients.isOpen());
    // registerClientScreens also registers the client picker under its own name.
    EXPECT_TRUE(isScreenRegistered("TFrmClientSelect"));
}

// Names and addresses are read whole; a short column does not take their room; a width the user
// sets is found again by the next clients list.
TEST_F(ClientListTest, ColumnsFitTheirFieldsAndTheWidthsTheUserSetsAreKept)
{
    // Removing the preferences file makes the list start from its default widths.
    QFile::remove(userPreferencesFile());
    std::unique_ptr<ListScreen> list(createClientList());
    // A window that is not maximised and has a fixed size gives a known viewport to measure the
    // widths against.
    list->setWindowState(Qt::WindowNoState);
    list->resize(1200, 600);
    showActive(list.get());
    DataGrid* grid = list->grid();
    QHeaderView* header = grid->horizontalHeader();
    const QFontMetrics cells = grid->fontMetrics();
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_LE(header->fontMetrics().horizontalAdvance(title), header->sectionSize(c)) << "title " << title.toStdString();
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            const QString text = grid->model()->index(r, c).data().toString();
            // Every cell text must fit with at least 4 pixels to spare, and every title must fit
            // its section.
            EXPECT_LE(cells.horizontalAdvance(text), header->sectionSize(c) - 4) << text.toStdString();
        }
    }
    EXPECT_LT(header->sectionSize(4), header->sectionSize(2)) << "Fax is narrower than Adresse";
    EXPECT_LE(header->length(), grid->viewport()->width()) << "no column is pushed out of sight";

    list->resize(1900, 600); // room to spare
    QTest::qWait(0);
    // With width to spare, the widest text column stretches over the room left; the other columns
    // can still be resized by hand.
    EXPECT_EQ(grid->stretchedColumn(), 1) << "the widest text column, Identité, takes the room left";
    EXPECT_EQ(header->sectionResizeMode(1), QHeaderView::Stretch);
    EXPECT_EQ(header->sectionResizeMode(4), QHeaderView::Interactive);
    EXPECT_EQ(header->length(), grid->viewport()->width());

    header->resizeSection(2, 321); // as the user drags the border of Adresse
    // The first list is destroyed before the second is created, so the width the user set must be
    // found again after the first list is gone.
    list.reset();
    std::unique_ptr<ListScreen> again(createClientList());
    showActive(again.get());
    EXPECT_EQ(again->grid()->horizontalHeader()->sectionSize(2), 321);
    again.reset();
    // Removing the file again keeps the set width out of later tests.
    QFile::remove(userPreferencesFile());
}

TEST_F(ClientListTest, TheNumberOfClientsShowsUnderTheList)
{
    std::unique_ptr<ListScreen> list(createClientList());
    showActive(list.get());
    // The label uses the singular for 0 and 1 and the plural above that.
    EXPECT_EQ(list->rowCount()->text(), "12 clients");
    clickTitle(list->grid(), 1);
    list->searchBox()->setFocus();
    type("LA");
    EXPECT_EQ(list->rowCount()->text(), "1 client");
    type("X");
    EXPECT_EQ(list->rowCount()->text(), "0 client");
    list->searchBox()->clear();
    type("B");
    EXPECT_EQ(list->rowCount()->text(), "2 clients"); // BIZERTE ..., BEN AROUS ...
    // The plural adds an s, unless the word gives its singular and plural forms on either side of
    // a bar.
    EXPECT_EQ(rowCountText(1000, "client"), "1000 clients");
    EXPECT_EQ(rowCountText(2, "journal|journaux"), "2 journaux");
}
