// The picture of the purchase invoice screen with its lines for the documentation, written only
// when TALVO_SCREENSHOTS names a folder (run under a virtual X display for real fonts).
#include "active_modal.h"
#include "frsfacture_screens.h"
#include "list_screen.h"
#include "screen_fixture.h"

#include <QDir>
#include <QTest>
#include <memory>

TEST_F(ScreenTest, PurchaseInvoiceScreenshot)
{
    const QString folder = qEnvironmentVariable("TALVO_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "TALVO_SCREENSHOTS not set";
    std::unique_ptr<ListScreen> list(createFrsFactureList());
    showActive(list.get());
    ASSERT_TRUE(ds("ifrsfacture").locate("NFACTURE", 1));
    onNextActiveModal([&](QWidget* w) {
        QTest::qWait(100);
        EXPECT_TRUE(w->grab().save(QDir(folder).filePath("purchase-invoice-edit.png")));
        static_cast<QDialog*>(w)->reject();
    });
    list->BtnModifierClick();
}
