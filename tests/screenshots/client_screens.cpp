// The clients list and the client edit screen.
#include "client_screens.h"
#include "data_grid.h"
#include "list_screen.h"
#include "pictures.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <memory>

TEST_F(Pictures, Clients)
{
    std::unique_ptr<ListScreen> list(createClientList());
    // Clearing any window state lets the resize below decide the picture's size.
    list->setWindowState(Qt::WindowNoState);
    list->resize(1200, 620);
    showActive(list.get());
    DataGrid* grid = list->grid();
    QHeaderView* header = grid->horizontalHeader();
    // Clicks five pixels inside the second column's header section before the picture is taken.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
    save(list.get(), "clients-list.png");

    db::Dataset& clients = list->dataset();
    ASSERT_TRUE(clients.locate("CLIENT", 1));
    // The edit screen loads from the dataset's current row, so client 1 is located and put in edit
    // first.
    clients.edit();
    TFrmClientMAJ edit(clients);
    edit.binder().load();
    showActive(&edit);
    save(&edit, "client-edit.png");
    edit.reject();
}
