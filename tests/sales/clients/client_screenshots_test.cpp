// Pictures of the clients list and the client edit screen for the documentation, written only
// when TALVO_SCREENSHOTS names a folder (run under a virtual X display for real fonts).
#include "client_screens.h"
#include "data_grid.h"
#include "list_screen.h"
#include "screen_fixture.h"

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <memory>

TEST_F(ScreenTest, ClientScreenshots)
{
    const QString folder = qEnvironmentVariable("TALVO_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "TALVO_SCREENSHOTS not set";
    const auto save = [&](QWidget* w, const char* name) {
        QTest::qWait(100);
        EXPECT_TRUE(w->grab().save(QDir(folder).filePath(QString::fromLatin1(name))));
    };
    std::unique_ptr<ListScreen> list(createClientList());
    list->setWindowState(Qt::WindowNoState);
    list->resize(1200, 620);
    showActive(list.get());
    DataGrid* grid = list->grid();
    QHeaderView* header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
    save(list.get(), "clients-list.png");

    db::Dataset& clients = list->dataset();
    ASSERT_TRUE(clients.locate("CLIENT", 1));
    clients.edit();
    TFrmClientMAJ edit(clients);
    edit.binder().load();
    showActive(&edit);
    save(&edit, "client-edit.png");
    edit.reject();
}
