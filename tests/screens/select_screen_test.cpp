// The select list screen: filter boxes, keys, and choosing a row modal or modeless.
#include "client_list.h"
#include "data_grid.h"
#include "handover.h"
#include "screen_fixture.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Drives a select screen over the shared iclient dataset and reads its rows back one column at a
// time.
struct SelectScreenTest : ScreenTest {
    db::Dataset& clients = ds("iclient");

    // Returns the field's text for every row in the dataset's current order, so a filter and its
    // sort are checked as one list.
    QStringList column(const char* field)
    {
        QStringList out;
        for (int r = 0; r < clients.rowCount(); ++r)
            out << clients.value(r, clients.field(field).index()).toString();
        return out;
    }
    static void doubleClickRow(DataGrid* grid, int row)
    {
        // Both clicks land on the centre of the row's cell in column 1, the single click before
        // the double click.
        const QPoint cell = grid->visualRect(grid->model()->index(row, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    }
};

} // namespace

TEST_F(SelectScreenTest, BoxesFilterTogetherAndAnEmptyFirstBoxAddsNoDanglingAnd)
{
    // A client in SFAX whose name contains TUNIS: the expected list leaves it out, so the second
    // box filters on the town, not the name.
    base.exec("insert into client (client, identite, ville) values (30, 'TUNIS AUTO', 'SFAX')");
    SelectScreen screen(clientPickerDecl(), clients);
    showActive(&screen);
    EXPECT_TRUE(screen.box(0)->hasFocus());

    key(Qt::Key_Right);
    EXPECT_TRUE(screen.box(1)->hasFocus());
    type("tunis");
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_EQ(column("CLIENT"), QStringList({"11", "4", "1"})) << "the town's clients, code descending";

    key(Qt::Key_Left);
    type("c");
    EXPECT_EQ(column("IDENTITE"), QStringList({"CABINET ME HAMDI AVOCAT", "CLINIQUE LES OLIVIERS"}));

    // Backspace empties the first box and the second is cleared by hand; filtering again brings
    // back all 13 rows with no where clause.
    key(Qt::Key_Backspace);
    screen.box(1)->clear();
    screen.FiltrerAffichage();
    EXPECT_EQ(clients.rowCount(), 13);
    // The double space is where the conditions would go; with both boxes empty no dangling and is
    // left there.
    EXPECT_EQ(clients.sql(), "select * from CLIENT  Order by CLIENT DESC");

    screen.box(0)->setFocus();
    type("zz"); // nothing found: the focus comes back to the first box
    EXPECT_TRUE(clients.isEmpty());
    EXPECT_TRUE(screen.box(0)->hasFocus());
    screen.close();
    EXPECT_TRUE(clients.isOpen()) << "a select list leaves its dataset open";
}

TEST_F(SelectScreenTest, ArrowsMoveBetweenTheBoxAndTheGrid)
{
    SelectScreen screen(clientPickerDecl(), clients);
    showActive(&screen);
    key(Qt::Key_Down);
    EXPECT_TRUE(screen.grid()->hasFocus());
    key(Qt::Key_Down);
    EXPECT_EQ(clients.currentRow(), 1);
    key(Qt::Key_Up);
    EXPECT_TRUE(screen.grid()->hasFocus());
    key(Qt::Key_Up); // on the first row
    EXPECT_TRUE(screen.box(0)->hasFocus());
    // Escape closes the screen.
    key(Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(SelectScreenTest, ChoosingARowClosesOnlyAPicker)
{
    // A marker value shows whether the modeless list hands anything over.
    handOver().pickedCode = "avant";
    auto* modeless = new SelectScreen(clientPickerDecl(), clients);
    modeless->setAttribute(Qt::WA_DeleteOnClose);
    showActive(modeless);
    doubleClickRow(modeless->grid(), 2);
    key(Qt::Key_Return);
    EXPECT_TRUE(modeless->isVisible()) << "opened from the ribbon it is only a list";
    EXPECT_EQ(handOver().pickedCode, "avant");
    modeless->close();

    SelectScreen picker(clientPickerDecl(), clients);
    // The double click runs once exec shows the picker; the row at index 2 is client 3.
    onNextModal([&](QWidget*) { doubleClickRow(picker.grid(), 2); });
    EXPECT_EQ(picker.exec(), QDialog::Accepted);
    EXPECT_EQ(handOver().pickedCode, "3");
    EXPECT_EQ(handOver().pickedLabel, "HOTEL DAR EL BAHR");
    EXPECT_EQ(clients.field("CLIENT").asInteger(), 3) << "the caller reads the chosen row";

    SelectScreen cancelled(clientPickerDecl(), clients);
    // Moving to a row and then escaping checks that a current row alone hands nothing over.
    onNextModal([](QWidget*) {
        key(Qt::Key_Down);
        key(Qt::Key_Escape);
    });
    EXPECT_EQ(cancelled.exec(), QDialog::Rejected);
    EXPECT_TRUE(handOver().pickedCode.isEmpty()) << "a cancelled picker hands over nothing";
}
