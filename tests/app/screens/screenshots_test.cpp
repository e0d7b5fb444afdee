// Pictures of the three screen kinds for the documentation, written only when TALVO_SCREENSHOTS
// names a folder (run under a virtual X display for real fonts).
#include "client_list.h"
#include "company_screen.h"
#include "data_grid.h"
#include "screen_fixture.h"
#include "service_screens.h"

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

namespace {

struct Screenshots : ScreenTest {
    // Empty when the variable is unset, and each test then skips.
    QString folder = qEnvironmentVariable("TALVO_SCREENSHOTS");

    // Waits 50 ms so pending paints land before the grab. The image is written under the folder,
    // and a failed save fails the test.
    void save(QWidget* w, const char* name)
    {
        QTest::qWait(50);
        EXPECT_TRUE(w->grab().save(QDir(folder).filePath(QString::fromLatin1(name))));
    }
};

} // namespace

TEST_F(Screenshots, ListEditAndPicker)
{
    if (folder.isEmpty())
        GTEST_SKIP() << "TALVO_SCREENSHOTS not set";
    db::Dataset& clients = ds("iclient");
    auto& list = *new ListScreen(clientListDecl(clients), clients); // freed when closed
    list.resize(1000, 560);
    showActive(&list);
    QHeaderView* header = list.grid()->horizontalHeader();
    // Clicks the second column's title, 5 pixels inside both edges, so the typed "C" filters that
    // column before the picture.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
    list.searchBox()->setFocus();
    type("C");
    save(&list, "list-screen.png");
    list.close();

    db::Dataset& article = ds("iarticle");
    article.open();
    ASSERT_TRUE(article.locate("ARTICLE", "BILAN"));
    // The row is put in edit state before the edit screen is built on it. reject() closes that
    // screen without saving.
    article.edit();
    std::unique_ptr<EditScreen> edit(createServiceEdit(article));
    showActive(edit.get());
    save(edit.get(), "edit-screen.png");
    edit->reject();

    // The picker lives on the stack, so it needs no close to be freed.
    SelectScreen picker(clientPickerDecl(), clients);
    picker.resize(700, 420);
    showActive(&picker);
    picker.box(1)->setFocus();
    type("TUNIS");
    save(&picker, "picker.png");
}

TEST_F(Screenshots, CompanyScreen)
{
    if (folder.isEmpty())
        GTEST_SKIP() << "TALVO_SCREENSHOTS not set";
    auto* screen = new Tfrmsociete; // freed when closed
    screen->resize(1000, 700);
    showActive(screen);
    // TALVO_SCREENSHOT_NAME can rename the file and defaults to company-screen.png. It is
    // converted to Latin-1 because save() takes a char pointer.
    save(screen, qEnvironmentVariable("TALVO_SCREENSHOT_NAME", "company-screen.png").toLatin1().constData());
    screen->close();
}
