// The page set-up dialog of the preview shows the report's paper and margins as they are set.
#include "layout.h"
#include "ledger_fixture.h"
#include "print_output.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <gtest/gtest.h>

using namespace reports;

namespace {

struct PageSetUp : ::testing::Test {
    MemorySource rows = ledgerRows(10, 5);
    PageModel model = layoutReport(ledgerReport(), rows);
    QMarginsF set = model.setup.margins;
};

} // namespace

TEST_F(PageSetUp, ThePrinterCarriesTheReportsMarginsAndPaintingStillStartsAtThePaperCorner)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, model);
    EXPECT_GT(set.top(), 0);
    EXPECT_EQ(printer.pageLayout().margins(QPageLayout::Millimeter), set) << "what the page set-up shows";
    EXPECT_TRUE(printer.fullPage());
    EXPECT_NEAR(printer.pageRect(QPrinter::Millimeter).left(), 0, 0.01) << "the model places its own margins";
    EXPECT_NEAR(printer.pageRect(QPrinter::Millimeter).top(), 0, 0.01);
}

TEST_F(PageSetUp, TheDialogShowsTheMarginsAsSet)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, model);
    if (printer.outputFormat() != QPrinter::NativeFormat)
        GTEST_SKIP() << "no printer on this machine: the page set-up dialog needs one";
    QPageSetupDialog dialog(&printer);
    auto* units = dialog.findChild<QComboBox*>("unitCombo");
    ASSERT_NE(units, nullptr);
    const int mm = units->findData(QVariant::fromValue(QPageLayout::Millimeter));
    ASSERT_GE(mm, 0);
    units->setCurrentIndex(mm);
    for (auto [name, value] : {std::pair{"topMargin", set.top()}, {"bottomMargin", set.bottom()},
                               {"leftMargin", set.left()}, {"rightMargin", set.right()}}) {
        auto* box = dialog.findChild<QDoubleSpinBox*>(name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_NEAR(box->value(), value, 0.05) << name;
    }
}
