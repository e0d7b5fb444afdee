// The select list screen: filter boxes, keys, and choosing a row modal or modeless.
#include "client_list.h"
#include "data_grid.h"
#include "screen_fixture.h"

#include <QLineEdit>
#include <QAction>
#include <QPushButton>
#include <QTest>

namespace {

struct SelectScreenTest : ScreenTest {
    db::Dataset& clients = ds("iclient");

    // Reads one field for each row the dataset holds, in dataset order, so a filter's result can
    // be compared with its sort.
    QStringList column(const char* field)
    {
        QStringList out;
        for (int r = 0; r < clients.rowCount(); ++r)
            out << clients.value(r, clients.field(field).index()).toString();
        return out;
    }
    static void doubleClickRow(DataGrid* grid, int row)
    {
        // The centre of the cell in column 1 of the given row. The click makes the row current
        // before the double click acts on it.
        const QPoint cell = grid->visualRect(grid->model()->index(row, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    }
};

} // namespace

TEST_F(SelectScreenTest, BoxesFilterTogetherAndAnEmptyFirstBoxAddsNoDanglingAnd)
{
    // A name starting with TUNIS in the town of SFAX, so a town filter that read names instead
    // would list code 30.
    base.exec("insert into client (client, identite, ville) values (30, 'TUNIS AUTO', 'SFAX')");
    SelectScreen screen(clientPickerDecl(), clients);
    showActive(&screen);
    EXPECT_TRUE(screen.box(0)->hasFocus());

    key(Qt::Key_Right);
    EXPECT_TRUE(screen.box(1)->hasFocus());
    type("tunis");
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    // Lowercase input still finds the TUNIS clients, and code 30 is not among them.
    EXPECT_EQ(column("CLIENT"), QStringList({"11", "4", "1"})) << "the town's clients, code descending";

    key(Qt::Key_Left);
    type("c");
    // The second box filters together with the first, leaving only two of the town's clients.
    EXPECT_EQ(column("IDENTITE"), QStringList({"CABINET ME HAMDI AVOCAT", "CLINIQUE LES OLIVIERS"}));

    key(Qt::Key_Backspace);
    screen.box(1)->clear();
    screen.FiltrerAffichage();
    EXPECT_EQ(clients.rowCount(), 13);
    // With both boxes empty, the statement has no WHERE and no leftover "and", only two spaces
    // before the ORDER BY; 13 rows are twelve plus code 30.
    EXPECT_EQ(clients.sql(), "select * from CLIENT  Order by CLIENT DESC");

    screen.box(0)->setFocus();
    type("zz"); // nothing found: the focus comes back to the first box
    EXPECT_TRUE(clients.isEmpty());
    EXPECT_TRUE(screen.box(0)->hasFocus());
    screen.close();
    // Unlike a list screen, which closes its dataset when it closes.
    EXPECT_TRUE(clients.isOpen()) << "a select list leaves its dataset open";
}

TEST_F(SelectScreenTest, ArrowsMoveBetweenTheBoxAndTheGrid)
{
    SelectScreen screen(clientPickerDecl(), clients);
    showActive(&screen);
    key(Qt::Key_Down);
    EXPECT_TRUE(screen.grid()->hasFocus());
    // The first Down only moves the focus into the grid; the second moves to row 1.
    key(Qt::Key_Down);
    EXPECT_EQ(clients.currentRow(), 1);
    key(Qt::Key_Up);
    EXPECT_TRUE(screen.grid()->hasFocus());
    // Up on row 0 leaves the grid and returns the focus to the first box.
    key(Qt::Key_Up); // on the first row
    EXPECT_TRUE(screen.box(0)->hasFocus());
    key(Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(SelectScreenTest, ChoosingARowClosesOnlyAPickerWhichReturnsTheRow)
{
    auto* modeless = new SelectScreen(clientPickerDecl(), clients);
    // Qt deletes the widget when it closes, so the close below also frees it.
    modeless->setAttribute(Qt::WA_DeleteOnClose);
    showActive(modeless);
    doubleClickRow(modeless->grid(), 2);
    key(Qt::Key_Return);
    EXPECT_TRUE(modeless->isVisible()) << "opened from the ribbon it is only a list";
    EXPECT_FALSE(modeless->picked());
    modeless->close();

    SelectScreen picker(clientPickerDecl(), clients);
    onNextModal([&](QWidget*) { doubleClickRow(picker.grid(), 2); });
    // pick() runs the picker modally; the callback double-clicks row 2, which is expected to hold
    // code 3.
    const std::optional<PickedRow> chosen = picker.pick();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->code, "3");
    EXPECT_EQ(chosen->label, "HOTEL DAR EL BAHR");
    EXPECT_EQ(chosen->value("client").toInt(), 3) << "every field of the row comes with it";

    SelectScreen cancelled(clientPickerDecl(), clients);
    onNextModal([](QWidget*) {
        key(Qt::Key_Down);
        key(Qt::Key_Escape);
    });
    EXPECT_FALSE(cancelled.pick()) << "a cancelled picker returns nothing, whatever row is current";
}

TEST_F(SelectScreenTest, APickerOfItsOwnLeavesTheSharedDatasetAsItWas)
{
    clients.setSql("select * from client where ville = 'TUNIS' order by client");
    clients.open();
    clients.setCurrentRow(1);
    const QVariant current = clients.value("CLIENT");
    const QString sql = clients.sql();

    // Built without a dataset, so it queries one of its own. Its filter and moves must leave the
    // shared dataset's statement and current row untouched.
    SelectScreen picker(clientPickerDecl());
    onNextModal([&](QWidget*) {
        EXPECT_NE(&picker.dataset(), &clients);
        picker.box(0)->setFocus();
        type("sfax");
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    });
    const std::optional<PickedRow> chosen = picker.pick();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->code, "2");
    EXPECT_TRUE(clients.isOpen());
    EXPECT_EQ(clients.sql(), sql) << "not re-queried";
    EXPECT_EQ(clients.value("CLIENT"), current) << "not moved";
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

TEST_F(SelectScreenTest, HooksSayWhatAjouterDoesAndAddButtonsInManagingMode)
{
    SelectScreenDecl d = clientPickerDecl();
    QStringList calls;
    d.onAdd = [&](SelectScreen& s) { calls << "ajouter " + s.objectName(); };
    d.actionButtons = true;
    d.extraButtons = {{"Imprimer", [&](SelectScreen& s) { calls << "imprimer " + s.dataset().value("CLIENT").toString(); }}};
    // Returns no screen and only records the call, so double-clicking needs no real edit screen.
    d.editScreen = [&](db::Dataset&, QWidget*) -> EditScreen* {
        calls << "modifier";
        return nullptr;
    };
    // Manage mode: choosing a row edits it instead of returning it, and the screen stays open.
    SelectScreen screen(d, clients, nullptr, CallingMode::Manage);
    showActive(&screen);
    screen.findChild<QPushButton*>("Ajouter")->click();
    // The grid's "Ajouter" action runs the same onAdd hook as the button.
    for (QAction* a : screen.grid()->actions())
        if (a->text() == "Ajouter")
            a->trigger();
    screen.findChild<QPushButton*>("Imprimer")->click();
    EXPECT_EQ(calls, QStringList({"ajouter TFrmClientSelect", "ajouter TFrmClientSelect",
                                  "imprimer " + clients.value("CLIENT").toString()}));
    calls.clear();
    doubleClickRow(screen.grid(), 0);
    EXPECT_EQ(calls, QStringList{"modifier"}) << "managing, choosing a row edits it";
    EXPECT_TRUE(screen.isVisible());
    screen.findChild<QPushButton*>("Quitter")->click();
    EXPECT_FALSE(screen.isVisible());
}
