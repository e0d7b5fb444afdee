/*
 * Checks the print preview and the print path over one laid-out ledger report; the fixture builds
 * memory rows and lays them out into a page model for each test. One test drives a shown dialog
 * through its window state, zoom modes, paging keys and page box. The other saves the model in
 * three formats and prints it on a printer that writes a PDF, then counts the pages with the
 * shared pdftotext reader.
 */
#include "layout.h"
#include "ledger_fixture.h"
#include "preview_dialog.h"
#include "print_output.h"
#include "readers.h"

#include <QComboBox>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace reports;

namespace {

class Preview : public ::testing::Test {
protected:
    // Must stay declared before model: members start in declaration order, and layoutReport reads
    // rows.
    MemorySource rows = ledgerRows(120, 40);
    PageModel model = layoutReport(ledgerReport(), rows);
};

} // namespace

TEST_F(Preview, OpensMaximisedAtPageWidthAndPagesWithTheKeys)
{
    PreviewDialog dialog(model);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(dialog.zoomMode(), PreviewDialog::Zoom::PageWidth);
    auto* scroll = dialog.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // Worked through: a viewport 1000 pixels wide expects a widget of about 996, since 996 − 20
    // lies within 3 of 1000 − 24.
    const int pageWidth = scroll->widget()->width() - 20;
    EXPECT_NEAR(pageWidth, scroll->viewport()->width() - 24, 3);

    EXPECT_EQ(dialog.currentPage(), 0);
    QTest::keyClick(&dialog, Qt::Key_PageDown);
    EXPECT_EQ(dialog.currentPage(), 1);
    QTest::keyClick(&dialog, Qt::Key_End);
    EXPECT_EQ(dialog.currentPage(), model.pageCount() - 1);
    QTest::keyClick(&dialog, Qt::Key_PageDown); // stays on the last page
    EXPECT_EQ(dialog.currentPage(), model.pageCount() - 1);
    QTest::keyClick(&dialog, Qt::Key_Home);
    EXPECT_EQ(dialog.currentPage(), 0);

    // Typing a page number in the page box.
    auto* pageBox = dialog.findChild<QSpinBox*>();
    ASSERT_NE(pageBox, nullptr);
    pageBox->setFocus();
    pageBox->selectAll();
    // The spin box counts from 1 and currentPage from 0, so typing 2 over the selected value moves
    // to page index 1.
    QTest::keyClicks(pageBox, "2");
    EXPECT_EQ(dialog.currentPage(), 1);

    dialog.setZoom(PreviewDialog::Zoom::Percent, 100);
    // At 100 % one millimetre takes dpi / 25.4 pixels, about 3.78 at 96 dpi.
    EXPECT_NEAR(dialog.scale(), dialog.logicalDpiX() / 25.4, 1e-9);
    dialog.setZoom(PreviewDialog::Zoom::WholePage);
    EXPECT_LE(scroll->widget()->height() - 20, scroll->viewport()->height());

    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(Preview, SavesAndPrintsTheSamePages)
{
    QTemporaryDir dir;
    PreviewDialog dialog(model);
    for (const char* name : {"p.pdf", "p.xlsx", "p.rtf"})
        EXPECT_TRUE(dialog.saveAs(dir.filePath(QString::fromLatin1(name)))) << name;
    EXPECT_EQ(pdfPages(dir.filePath("p.pdf")).size(), model.pageCount());

    // Direct print, with its progress window, on a printer that writes a PDF file.
    QWidget parent;
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, model);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    QString progressTitle;
    // A zero-delay timer fires only once events are processed, which here happens inside
    // printModel while its progress window exists; the title read then is checked after printing,
    // when that window must be gone.
    QTimer::singleShot(0, [&] {
        if (auto* progress = parent.findChild<QProgressDialog*>())
            progressTitle = progress->windowTitle();
    });
    ASSERT_TRUE(printModel(model, printer, &parent));
    const QStringList printed = pdfPages(dir.filePath("printed.pdf"));
    ASSERT_EQ(printed.size(), model.pageCount());
    EXPECT_TRUE(printed.back().contains(QStringLiteral("Fin de l'état")));
    EXPECT_EQ(parent.findChild<QProgressDialog*>(), nullptr);
    EXPECT_EQ(progressTitle, QStringLiteral("Printing progress"));
}
