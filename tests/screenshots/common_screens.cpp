// The three screen kinds, and the company screen.
#include "client_list.h"
#include "company_screen.h"
#include "data_grid.h"
#include "pictures.h"
#include "service_screens.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

TEST_F(Pictures, ListEditAndPicker)
{
    db::Dataset& clients = ds("iclient");
    auto& list = *new ListScreen(clientListDecl(clients), clients); // freed when closed
    list.resize(1000, 560);
    showActive(&list);
    QHeaderView* header = list.grid()->horizontalHeader();
    // Clicks inside the second header section, then types C into the search box, so the picture
    // shows the list after both.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
    list.searchBox()->setFocus();
    type("C");
    save(&list, "list-screen.png");
    list.close();

    db::Dataset& article = ds("iarticle");
    article.open();
    // The service edit screen shows the located BILAN row, put in edit state first.
    ASSERT_TRUE(article.locate("ARTICLE", "BILAN"));
    article.edit();
    std::unique_ptr<EditScreen> edit(createServiceEdit(article));
    showActive(edit.get());
    save(edit.get(), "edit-screen.png");
    edit->reject();

    // The picker lives on the stack: it is not closed here but destroyed at the end of the test.
    SelectScreen picker(clientPickerDecl(), clients);
    picker.resize(700, 420);
    showActive(&picker);
    picker.box(1)->setFocus();
    type("TUNIS");
    save(&picker, "picker.png");
}

// TALVO_SCREENSHOT_NAME names the picture, for a before and an after.
TEST_F(Pictures, CompanyScreen)
{
    auto* screen = new Tfrmsociete; // freed when closed
    screen->resize(1000, 700);
    showActive(screen);
    // Without the variable the picture is written as company-screen.png.
    save(screen, qEnvironmentVariable("TALVO_SCREENSHOT_NAME", "company-screen.png"));
    screen->close();
}
