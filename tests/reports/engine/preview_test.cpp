/*
 * Drives the preview dialog through its widgets and keys, and checks its opening size and zoom,
 * paging, remembered settings, saving in three formats, printing with a progress window, and
 * laying the report out again after a page set-up change. The tests that depend on remembered
 * state first clear the "Apercu" group of the INI preferences, so an earlier run cannot change how
 * the dialog opens. The file and set-up dialogs are modal and block inside save() or the action's
 * trigger. A timer queued before each call therefore does the user's part from inside that modal
 * loop.
 */
#include "layout.h"
#include "ledger_fixture.h"
#include "preview_dialog.h"
#include "print_output.h"
#include "readers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QPrinter>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// The user's preferences as the preview keeps them.
QSettings preferences()
{
    // Each call builds a new QSettings on the INI file under the application's config folder. The
    // object is a temporary, and its destruction writes any change to disk at once.
    return QSettings(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/preferences.ini",
                     QSettings::IniFormat);
}

void forgetPreviewPreferences()
{
    // Removes the group together with every key under it, so the next dialog opens with nothing
    // remembered.
    preferences().remove(QStringLiteral("Apercu"));
}

class Preview : public ::testing::Test {
protected:
    // 120 rows give a report of several pages, which the paging keys need. Later checks expect one
    // "Mouvement" line per row in each export.
    MemorySource rows = ledgerRows(120, 40);
    PageModel model = layoutReport(ledgerReport(), rows);
};

} // namespace

TEST_F(Preview, OpensLargeAtPageWidthAndPagesWithTheKeys)
{
    forgetPreviewPreferences();
    PreviewDialog dialog(model);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // When nothing is remembered, the dialog must open at 85 % or more of the available screen in
    // each direction.
    EXPECT_GE(dialog.width(), screen.width() * 0.85);
    EXPECT_GE(dialog.height(), screen.height() * 0.85);
    EXPECT_EQ(dialog.zoomMode(), PreviewDialog::Zoom::PageWidth);
    auto* scroll = dialog.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    const int pageWidth = scroll->widget()->width() - 20;
    EXPECT_NEAR(pageWidth, scroll->viewport()->width() - 24, 3);

    EXPECT_EQ(dialog.currentPage(), 0);
    QTest::keyClick(&dialog, Qt::Key_PageDown);
    EXPECT_EQ(dialog.currentPage(), 1);
    QTest::keyClick(&dialog, Qt::Key_End);
    EXPECT_EQ(dialog.currentPage(), model.pageCount() - 1);
    // The other paging keys are tried at both ends. Home returns to the first page, whose index is
    // 0.
    QTest::keyClick(&dialog, Qt::Key_PageDown); // stays on the last page
    EXPECT_EQ(dialog.currentPage(), model.pageCount() - 1);
    QTest::keyClick(&dialog, Qt::Key_Home);
    EXPECT_EQ(dialog.currentPage(), 0);

    // Typing a page number in the page box.
    auto* pageBox = dialog.findChild<QSpinBox*>();
    ASSERT_NE(pageBox, nullptr);
    pageBox->setFocus();
    // Selecting first makes the typed digit replace the shown value. The box counts pages from 1
    // while currentPage() counts from 0, so "2" gives 1.
    pageBox->selectAll();
    QTest::keyClicks(pageBox, "2");
    EXPECT_EQ(dialog.currentPage(), 1);

    dialog.setZoom(PreviewDialog::Zoom::Percent, 100);
    // At 100 % the scale is device pixels per millimetre: logical DPI over 25.4 mm per inch, e.g.
    // 96 dpi gives about 3.78.
    EXPECT_NEAR(dialog.scale(), dialog.logicalDpiX() / 25.4, 1e-9);
    dialog.setZoom(PreviewDialog::Zoom::WholePage);
    // At whole-page zoom the page height, taken as the widget height less 20, must fit inside the
    // viewport.
    EXPECT_LE(scroll->widget()->height() - 20, scroll->viewport()->height());

    QTest::keyClick(&dialog, Qt::Key_Escape);
    // Escape closes the dialog.
    EXPECT_FALSE(dialog.isVisible());
}

// The next preview opens as the user left the last one; "Enregistrer" starts in the folder of the
// last file saved.
TEST_F(Preview, RemembersItsSizeAndTheFolderOfTheLastSave)
{
    forgetPreviewPreferences();
    QTemporaryDir dir;
    {
        PreviewDialog dialog(model);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.resize(640, 480);
        // A zero-delay timer fires inside the modal loop that save() runs, once the file dialog is
        // active. An ASSERT inside the lambda only returns from the lambda.
        QTimer::singleShot(0, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr);
            files->selectFile(dir.filePath("etat.pdf"));
            static_cast<QDialog*>(files)->accept(); // as its "Enregistrer" button does
        });
        dialog.save();
        // The file chosen in the dialog must exist and read as a PDF.
        EXPECT_EQ(fileKind(dir.filePath("etat.pdf")), "pdf");
        dialog.reject();
    }
    PreviewDialog again(model);
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    // The 640 × 480 size set on the first dialog comes back in place of the large default.
    EXPECT_EQ(again.size(), QSize(640, 480));
    QString startedIn;
    QTimer::singleShot(0, [&] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(files, nullptr);
        // The timer records the folder the file dialog starts in, then cancels so that nothing is
        // written.
        startedIn = files->directory().absolutePath();
        files->reject();
    });
    again.save();
    EXPECT_EQ(startedIn, QDir(dir.path()).absolutePath());
    again.reject();
    // Clears the preferences again, so that later tests do not inherit the remembered size and
    // folder.
    forgetPreviewPreferences();
}

TEST_F(Preview, SavesAndPrintsTheSamePages)
{
    QTemporaryDir dir;
    PreviewDialog dialog(model);
    // The suffix of each path chooses the format. fileKind must agree with that suffix.
    for (const char* name : {"p.pdf", "p.xlsx", "p.rtf"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(dialog.saveAs(path)) << name;
        EXPECT_EQ(fileKind(path), QFileInfo(path).suffix()) << name;
    }
    // Each export holds the same pages: one PDF page per model page, and one "\tMouvement " line
    // per row (120) in the spreadsheet and the RTF text.
    EXPECT_EQ(pdfPages(dir.filePath("p.pdf")).size(), model.pageCount());
    EXPECT_EQ(xlsxCells(dir.filePath("p.xlsx")).filter(QStringLiteral("\tMouvement ")).size(), 120);
    EXPECT_EQ(rtfText(dir.filePath("p.rtf")).count(QStringLiteral("\tMouvement ")), 120);

    // Direct print, with its progress window, on a printer that writes a PDF file.
    QWidget parent;
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, model);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    QString progressTitle;
    // The title is captured only if the progress window is a child of `parent` when the timer
    // fires, which happens while printModel is running.
    QTimer::singleShot(0, [&] {
        if (auto* progress = parent.findChild<QProgressDialog*>())
            progressTitle = progress->windowTitle();
    });
    ASSERT_TRUE(printModel(model, printer, &parent));
    const QStringList printed = pdfPages(dir.filePath("printed.pdf"));
    ASSERT_EQ(printed.size(), model.pageCount());
    EXPECT_TRUE(printed.back().contains(QStringLiteral("Fin de l'état")));
    // Once printing returns, the progress window is gone from the parent's children.
    EXPECT_EQ(parent.findChild<QProgressDialog*>(), nullptr);
    EXPECT_EQ(progressTitle, QStringLiteral("Printing progress"));
}

TEST(PreviewPageSetUp, LandscapeReLaysTheReportAndPrintsOnLandscapePaper)
{
    const MemorySource rows = ledgerRows(120, 40);
    const Report report = ledgerReport();
    // This constructor keeps the report and the rows, so the dialog can lay the report out again
    // when the set-up changes. model() returns the current layout.
    PreviewDialog dialog(report, rows);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const int portraitPages = dialog.model().pageCount();

    // The user opens "Mise en page...", picks landscape and accepts.
    bool chosen = false;
    // The 200 ms delay lets the set-up dialog open. With no modal widget the lambda returns,
    // `chosen` stays false and the ASSERT after the trigger fails.
    QTimer::singleShot(200, [&] {
        QWidget* setup = QApplication::activeModalWidget();
        if (!setup)
            return;

        if (auto* landscape = setup->findChild<QRadioButton*>(QStringLiteral("landscape"))) {
            landscape->setFocus();
            // Space checks the focused radio button, and Enter then accepts the set-up dialog.
            QTest::keyClick(landscape, Qt::Key_Space);
            chosen = landscape->isChecked();
        }
        QTest::keyClick(setup, Qt::Key_Enter);
    });
    QAction* setUp = nullptr;
    // The action is found by its visible text. If several actions match, the last one found is
    // kept.
    for (QAction* a : dialog.findChildren<QAction*>())
        if (a->text() == QStringLiteral("Mise en page..."))
            setUp = a;
    ASSERT_NE(setUp, nullptr);
    setUp->trigger();
    ASSERT_TRUE(chosen);

    EXPECT_TRUE(dialog.model().setup.landscape);
    // The landscape page is less tall (210 mm against 297 mm for A4), so fewer rows fit on each
    // page and the count grows.
    EXPECT_GT(dialog.model().pageCount(), portraitPages);
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QLabel* l) {
        // The page counter label, shown as "/ N", must follow the new page count.
        return l->text().trimmed() == QStringLiteral("/ %1").arg(dialog.model().pageCount());
    }));

    // Printed from the preview, on its printer as set up.
    QTemporaryDir dir;
    QPrinter& printer = dialog.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("landscape.pdf"));
    ASSERT_TRUE(printModel(dialog.model(), printer));
    const QString info = runTool("pdfinfo", {dir.filePath("landscape.pdf")});
    // pdfinfo gives the page size in points, so A4 on its side reads 842 x 595. The page count it
    // reports must match the model.
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           %1").arg(dialog.model().pageCount())))
        << info.toStdString();

    // Margins chosen there move the report too.
    PageSetup wide = PageSetup::a4(true);
    // A 30 mm margin on every side of the A4 set-up built with `true`.
    wide.margins = QMarginsF(30, 30, 30, 30);
    dialog.setPageSetup(wide);
    EXPECT_GT(dialog.model().pageCount(), portraitPages);
    const PageBand& heading = dialog.model().pages[0].bands[0];
    const QRectF first = dialog.model().box(heading, heading.items[0]);
    // The first item of the first page's heading band must start exactly at the new 30 mm margins,
    // which shows that the layout itself moved.
    EXPECT_DOUBLE_EQ(first.left(), 30);
    EXPECT_DOUBLE_EQ(first.top(), 30);
}
