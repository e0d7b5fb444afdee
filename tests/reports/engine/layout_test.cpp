/*
 * Runs layoutReport on the ledger fixture and on small hand-built reports, then inspects the
 * resulting PageModel band by band. The tests cover headers and footers repeated on each page,
 * bands kept above the footer, group sums that reset or keep running, running balances, empty
 * sources, conditional items and bands, a new page for each group, rich text that grows, and one
 * decoded picture shared by all pages. Two helpers scan the bands of a page: one by item text, one
 * by band kind.
 */
#include "layout.h"
#include "ledger_fixture.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// Compares the resolved text of every item on the page; the pointers returned point into the model
// and are only valid while it lives.
std::vector<const PageItem*> itemsWithText(const PageModel& m, const Page& page, const QString& text)
{
    std::vector<const PageItem*> found;
    for (const PageBand& b : page.bands)
        for (const PageItem& i : b.items)
            if (m.text(i) == text)
                found.push_back(&i);
    return found;
}

// Adds the bool of each comparison, so each band of the given kind counts once.
int bandsOf(const Page& page, BandKind kind)
{
    int n = 0;
    for (const PageBand& b : page.bands)
        n += b.kind == kind;
    return n;
}

} // namespace

TEST(Layout, PagesRepeatHeadersAndKeepBandsAboveTheFooter)
{
    const MemorySource rows = ledgerRows(120, 40);
    const Report report = ledgerReport();
    const PageModel m = layoutReport(report, rows);
    ASSERT_GE(m.pageCount(), 3);
    // The A4 height of 297 mm, less a 10 mm bottom margin and the 12 mm page footer, gives 275 mm;
    // no other band may end below that.
    const double footerTop = 297 - 10 - report.pageFooter.height;
    int details = 0;
    for (int p = 0; p < m.pageCount(); ++p) {
        const Page& page = m.pages[p];
        EXPECT_EQ(bandsOf(page, BandKind::PageHeader), 1) << p;
        EXPECT_EQ(bandsOf(page, BandKind::ColumnHeader), 1) << p;
        EXPECT_EQ(bandsOf(page, BandKind::PageFooter), 1) << p;
        EXPECT_EQ(itemsWithText(m, page, QStringLiteral("Page %1").arg(p + 1)).size(), 1u) << p;
        // The closing line carries an isLastPage condition, so it appears on the last page only.
        EXPECT_EQ(itemsWithText(m, page, QStringLiteral("Fin de l'état, arrêté sans réserve")).size(),
                  p == m.pageCount() - 1 ? 1u : 0u) << p;
        for (const PageBand& b : page.bands) {
            details += b.kind == BandKind::Detail;
            if (b.kind != BandKind::PageFooter) {
                // The small tolerance absorbs floating-point error in the summed band positions.
                EXPECT_LE(b.top + b.height, footerTop + 1e-6) << p;
            }
        }
    }
    // Across all pages, each of the 120 rows yields exactly one detail band.
    EXPECT_EQ(details, 120);
}

TEST(Layout, GroupSumsResetOrRunAndTheLineSeesItsOwnRow)
{
    const MemorySource rows = ledgerRows(120, 40);
    const PageModel m = layoutReport(ledgerReport(), rows);
    std::vector<double> perClient, running, balances;
    for (const Page& page : m.pages)
        for (const PageBand& b : page.bands) {
            if (b.kind == BandKind::GroupFooter) {
                ASSERT_EQ(b.items.size(), 6u);
                // The footer items are the line, "Total client", the client debit, the client
                // credit, "Cumul débit" and the running debit, so index 2 is reset per client and
                // index 5 is not: 20 debits of 1234.5 give 24690 per client, and 24690, 49380,
                // 74070 running.
                perClient.push_back(b.items[2].number);
                running.push_back(b.items[5].number);
            }
            if (b.kind == BandKind::Detail)
                balances.push_back(b.items.back().number);
        }
    EXPECT_EQ(perClient, (std::vector<double>{24690, 24690, 24690}));
    EXPECT_EQ(running, (std::vector<double>{24690, 49380, 74070}));
    ASSERT_EQ(balances.size(), 120u);
    EXPECT_DOUBLE_EQ(balances[0], 1234.5);
    EXPECT_DOUBLE_EQ(balances[1], 1234.5 - 100.25);
    // Row 40 is the first row of client 1, and the solde total resets with the client group, so
    // the balance starts again at the first debit.
    EXPECT_DOUBLE_EQ(balances[40], 1234.5); // the second client starts again
    // A zero amount is left blank on the line.
    for (const Page& page : m.pages)
        for (const PageBand& b : page.bands)
            if (b.kind == BandKind::Detail) {
                // Five items are declared, but each row has a zero on either the debit or the
                // credit side, and hideZero leaves that item out.
                EXPECT_EQ(b.items.size(), 4u);
            }
}

TEST(Layout, EmptyReportPrintsOnlyWhenAsked)
{
    const MemorySource none = ledgerRows(0, 1);
    Report report = ledgerReport();
    PageModel m = layoutReport(report, none);
    ASSERT_EQ(m.pageCount(), 1);
    EXPECT_EQ(bandsOf(m.pages[0], BandKind::Summary), 1);
    EXPECT_EQ(bandsOf(m.pages[0], BandKind::Detail), 0);
    // With no rows, the summary prints 0.000 for both the debit and the credit totals.
    EXPECT_EQ(itemsWithText(m, m.pages[0], QStringLiteral("0.000")).size(), 2u);
    report.printWhenEmpty = false;
    // With printWhenEmpty cleared, an empty source produces no page at all.
    EXPECT_EQ(layoutReport(report, none).pageCount(), 0);
}

TEST(Layout, ConditionsNewPagesGrowthAndPictures)
{
    MemorySource rows({"K", "HTML"});
    // About 750 characters of text force the growing rich-text field well past its 6 mm height.
    const QString longText = QStringLiteral("<p>%1</p>").arg(QString("mot ").repeated(150));
    rows.addRow({"A", "<b>court</b>"});
    rows.addRow({"A", longText});
    rows.addRow({"B", "<i>fin</i>"});

    // The logo is encoded to PNG bytes, so the picture reaches the layout as a constant byte array
    // that has to be decoded.
    QImage logo(200, 50, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");

    Report r;
    // A small custom page of 175 by 115 mm makes the growth and the new page easy to reach.
    r.page = PageSetup::custom(175, 115);
    r.pageHeader.height = 12;
    r.pageHeader.picture({0, 0, 60, 12}, constant(png));
    Group& g = r.addGroup("k", col("K"));
    g.newPage = true;
    g.header.height = 6;
    g.header.field({0, 0, 50, 6}, col("K"));
    r.detail.height = 6;
    r.detail.richText({0, 0, 100, 6}, col("HTML")).growing();
    // Only row 0 has a true condition, so the first detail band has two items and the others have
    // one.
    r.detail.text({110, 0, 40, 6}, "premier").when([](const Context& c) { return c.row() == 0; });
    r.summary.height = 5;
    r.summary.text({0, 0, 50, 5}, "jamais").when([](const Context&) { return false; });
    // Both the summary item and the whole summary band are switched off, so no Summary band may
    // appear.
    r.summary.when([](const Context&) { return false; });

    const PageModel m = layoutReport(r, rows);
    ASSERT_GE(m.pageCount(), 2);
    EXPECT_EQ(m.setup.size(), QSizeF(175, 115));
    // The second group starts a page of its own.
    const Page& last = m.pages.back();
    ASSERT_GE(last.bands.size(), 2u);
    // Index 0 is the page header, so the group header of "B" must come right after it on its own
    // page.
    EXPECT_EQ(last.bands[1].kind, BandKind::GroupHeader);
    EXPECT_EQ(m.text(last.bands[1].items[0]), "B");
    EXPECT_EQ(bandsOf(last, BandKind::Summary), 0);

    std::vector<const PageBand*> details;
    for (const Page& page : m.pages)
        for (const PageBand& b : page.bands)
            if (b.kind == BandKind::Detail)
                details.push_back(&b);
    ASSERT_EQ(details.size(), 3u);
    EXPECT_EQ(details[0]->items.size(), 2u);
    EXPECT_EQ(details[1]->items.size(), 1u);
    EXPECT_DOUBLE_EQ(details[0]->height, 6);
    EXPECT_GT(details[1]->height, 20); // grew to its text

    // The letterhead is decoded once and shared by every page.
    EXPECT_EQ(m.pictures.size(), 1u);
    // An equal cacheKey on every page shows that each page uses the same QImage, not a copy
    // decoded again.
    const qint64 key = m.picture(m.pages[0].bands[0].items[0]).cacheKey();
    for (const Page& page : m.pages) {
        ASSERT_EQ(page.bands[0].items.size(), 1u);
        EXPECT_EQ(m.picture(page.bands[0].items[0]).cacheKey(), key);
    }
}
