// Pictures of the product list and the suppliers list for the documentation, written only when
// TALVO_SCREENSHOTS names a folder (run under a virtual X display for real fonts).
#include "list_screen.h"
#include "product_screens.h"
#include "screen_fixture.h"
#include "supplier_screens.h"

#include <QDir>
#include <QTest>
#include <memory>

TEST_F(ScreenTest, SupplierAndProductScreenshots)
{
    const QString folder = qEnvironmentVariable("TALVO_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "TALVO_SCREENSHOTS not set";
    const auto save = [&](QWidget* w, const char* name) {
        QTest::qWait(100);
        EXPECT_TRUE(w->grab().save(QDir(folder).filePath(QString::fromLatin1(name))));
    };
    TfrmproduitSelect products(CallingMode::Manage);
    products.resize(980, 460);
    showActive(&products);
    save(&products, "products-list.png");
    products.reject();

    std::unique_ptr<ListScreen> list(createSupplierList());
    list->setWindowState(Qt::WindowNoState);
    list->resize(1100, 520);
    showActive(list.get());
    save(list.get(), "suppliers-list.png");
}
