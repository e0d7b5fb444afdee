/*
 * Lays out a ledger of 120 movements, in groups of 40, into a page model. It writes the model as
 * PDF, spreadsheet and rich text, then reads each file back with external tools to check pages,
 * headings, totals, cell types and paper sizes. Two further tests build one-row reports whose page
 * header holds a bitmap logo or metafiles. They check that these pictures reach every format, as
 * bitmaps or as vectors.
 */
#include "layout.h"
#include "ledger_fixture.h"
#include "outputs.h"
#include "metafile_samples.h"
#include "readers.h"
#include "render.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reports;

namespace {

// The ledger is laid out once per test. SetUp requires at least three pages so that the
// page-by-page checks cover a first, middle and last page.
class Outputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        model = layoutReport(ledgerReport(), rows);
        ASSERT_GE(model.pageCount(), 3);
    }
    QString file(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    // Kept as a member because PaperSizesReachThePdf lays the same rows out again under other page
    // setups.
    MemorySource rows = ledgerRows(120, 40);
    PageModel model;
};

// Converts the qsizetype count to int so that it compares directly with int expectations.
int count(const QString& text, const QString& what)
{
    return int(text.count(what));
}

} // namespace

TEST_F(Outputs, PdfReadsBackPageByPage)
{
    const QString path = file("ledger.pdf");
    QString error;
    ASSERT_TRUE(writePdf(model, path, &error)) << error.toStdString();
    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), model.pageCount());
    const QRegularExpression headings(QStringLiteral("Date\\s+Libellé\\s+Débit\\s+Crédit\\s+Solde"));
    for (int p = 0; p < pages.size(); ++p) {
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Relevé des mouvements"))) << p;
        EXPECT_TRUE(pages[p].contains(headings)) << p;
        // MultilineOption lets $ match at each line end, so "Page N" must close a line of page N.
        EXPECT_TRUE(pages[p].contains(QRegularExpression(QStringLiteral("Page %1\\s*$").arg(p + 1),
                                                         QRegularExpression::MultilineOption)))
            << p;
        // The closing text appears on the last page only.
        EXPECT_EQ(pages[p].contains(QStringLiteral("Fin de l'état")), p == pages.size() - 1) << p;
    }
    const QString all = pages.join(u'\f');
    EXPECT_EQ(count(all, QStringLiteral("Mouvement ")), 120);
    EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("Du : 01/01/2024\\s+Au : 31/12/2024"))));
    // Each group totals 24 690.000 debit and 2 005.000 credit. The running debit grows 24 690 → 49
    // 380 → 74 070, so each cumul appears exactly once, and the grand total is 3 × 24 690.
    EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("Total client\\s+24 690.000\\s+2 005.000"))), 3);
    EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("Cumul débit\\s+24 690.000"))), 1);
    EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("Cumul débit\\s+49 380.000"))), 1);
    EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("Cumul débit\\s+74 070.000"))), 1);
    EXPECT_TRUE(pages.back().contains(QRegularExpression(QStringLiteral("Totaux\\s+74 070.000\\s+6 015.000"))));
    // A line: date, label, debit, then the running balance of the client.
    EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("01/01/2024\\s+Mouvement 0\\s+1 234.500\\s+1 234.500"))));
    // The second movement is a credit: 1 234.500 − 100.250 leaves a balance of 1 134.250.
    EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("02/01/2024\\s+Mouvement 1\\s+100.250\\s+1 134.250"))));
}

TEST_F(Outputs, PaperSizesReachThePdf)
{
    // For the custom size in millimetres, 175 / 25.4 × 72 = 496.06 and 115 / 25.4 × 72 = 325.98,
    // printed by pdfinfo as 496 x 326; the landscape A4 swaps the portrait pair.
    const struct {
        PageSetup setup;
        const char* size; // as pdfinfo gives it, in whole points
    } cases[] = {
        {PageSetup::a4(), "595 x 842"},
        {PageSetup::a4(true), "842 x 595"},
        {PageSetup::letter(), "612 x 792"},
        {PageSetup::custom(175, 115), "496 x 326"},
    };
    for (const auto& c : cases) {
        Report r = ledgerReport();
        r.page = c.setup;
        const PageModel m = layoutReport(r, rows);
        const QString path = file("size.pdf");
        // Every case writes the same file, replacing the previous case's output.
        ASSERT_TRUE(writePdf(m, path));
        const QString info = runTool("pdfinfo", {path});
        EXPECT_TRUE(info.contains(QString::fromLatin1(c.size))) << c.size << "\n" << info.toStdString();
        // The spaces after "Pages:" must match pdfinfo's padding exactly.
        EXPECT_TRUE(info.contains(QStringLiteral("Pages:           %1").arg(m.pageCount()))) << info.toStdString();
    }
}

TEST_F(Outputs, SpreadsheetKeepsNumbersAsNumbers)
{
    const QString path = file("ledger.xlsx");
    QString error;
    ASSERT_TRUE(writeXlsx(model, path, &error)) << error.toStdString();

    const QStringList lines = xlsxCsv(path).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.count(QStringLiteral("Date,Libellé,Débit,Crédit,Solde")), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("Relevé des mouvements")).size(), 1);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/2024,Mouvement \\d+,"))).size(), 120);
    EXPECT_EQ(lines.filter(QStringLiteral("Total client")).size(), 3);
    EXPECT_EQ(lines.filter(QStringLiteral("Totaux")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("Fin de l'état")).size(), 1);
    // Page footers are not carried into the spreadsheet.
    EXPECT_TRUE(lines.filter(QStringLiteral("Page ")).isEmpty());
    // Three leading lines, 43 lines for each group of 40 movements, then two closing lines: 3 +
    // 129 + 2 = 134.
    EXPECT_EQ(lines.size(), 1 + 1 + 1 + 3 * (1 + 40 + 2) + 1 + 1);

    // The cells: amounts are numbers with their full value, labels are text.
    const QStringList cells = xlsxCellTypes(path);
    // Half of the 120 movements are debits of 1234.5 and half credits of 100.25. They are stored
    // as numeric cells with their full value, not as the formatted "1 234.500".
    EXPECT_EQ(cells.filter(QRegularExpression(QStringLiteral("^C\\d+=n:1234.5$"))).size(), 60);
    EXPECT_EQ(cells.filter(QRegularExpression(QStringLiteral("^D\\d+=n:100.25$"))).size(), 60);
    EXPECT_EQ(cells.filter(QRegularExpression(QStringLiteral("^C\\d+=n:74070$"))).size(), 2); // last cumul, summary
    EXPECT_TRUE(cells.contains(QStringLiteral("A1=s")));
    // Dates and labels in columns A and B never become numbers.
    EXPECT_TRUE(cells.filter(QRegularExpression(QStringLiteral("^[AB]\\d+=n:"))).isEmpty());
}

TEST_F(Outputs, RichTextOpensWithItsLayout)
{
    const QString path = file("ledger.rtf");
    QString error;
    ASSERT_TRUE(writeRtf(model, path, &error)) << error.toStdString();

    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
    // One page break between consecutive pages, so one fewer than the page count.
    EXPECT_EQ(bytes.count("\\page\n"), model.pageCount() - 1);

    const QString text = rtfText(path);
    EXPECT_EQ(count(text, QStringLiteral("Relevé des mouvements")), model.pageCount());
    for (int p = 1; p <= model.pageCount(); ++p)
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page %1\\b").arg(p)))) << p;
    EXPECT_EQ(count(text, QStringLiteral("Mouvement ")), 120);
    EXPECT_EQ(count(text, QStringLiteral("Total client")), 3);
    EXPECT_EQ(count(text, QStringLiteral("Fin de l'état")), 1);
    EXPECT_EQ(count(text, QStringLiteral("24 690.000")), 4); // three client totals and the first cumul
    EXPECT_TRUE(text.contains(QStringLiteral("74 070.000")));
}

TEST_F(Outputs, TheExtensionChoosesTheFormat)
{
    for (const char* name : {"a.pdf", "a.XLSX", "a.rtf"}) {
        const QString path = file(QString::fromLatin1(name));
        // The extension is matched regardless of case ("a.XLSX"). The 1000-byte floor rejects
        // empty or near-empty output.
        ASSERT_TRUE(writeReportFile(model, path)) << name;
        EXPECT_GT(QFile(path).size(), 1000) << name;
    }
    QString error;
    // An unknown extension and a folder that does not exist both fail with an error rather than
    // writing nothing silently.
    EXPECT_FALSE(writeReportFile(model, file("a.doc"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(writePdf(model, file("missing/folder/a.pdf"), &error));
    EXPECT_FALSE(writeXlsx(model, file("missing/folder/a.xlsx"), &error));
    EXPECT_FALSE(writeRtf(model, file("missing/folder/a.rtf"), &error));
}

TEST(OutputsWithPictures, LetterheadAndRichTextReachEveryFormat)
{
    QImage logo(300, 60, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    Report r;
    r.title = QStringLiteral("Facture");
    r.pageHeader.height = 20;
    r.pageHeader.picture({0, 0, 90, 18}, constant(logo));
    r.detail.height = 6;
    // growing lets the field extend past its 6 mm so that the line after <br> is kept.
    r.detail.richText({0, 0, 120, 6}, col("HTML")).growing();
    MemorySource rows({"HTML"});
    rows.addRow({QStringLiteral("<b>Transport</b> de <i>marchandises</i><br>Tunis - Sfax")});
    const PageModel m = layoutReport(r, rows);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("f.pdf"), rtf = dir.filePath("f.rtf");
    ASSERT_TRUE(writePdf(m, pdf));
    ASSERT_TRUE(writeRtf(m, rtf));
    const QStringList images = runTool("pdfimages", {"-list", pdf}).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(images.size(), 3); // two heading lines, then the pictures
    // The first listed image is on page 1 at the logo's own 300 × 60 pixels, so the bitmap is
    // embedded without resampling.
    EXPECT_TRUE(images[2].contains(QRegularExpression(QStringLiteral("^\\s*1\\s+\\d+\\s+image\\s+300\\s+60\\b"))))
        << images[2].toStdString();
    const QString text = pdfPages(pdf).join(u'\f');
    // The markup is dropped and <br> becomes a line break, hence \s+ between the two lines.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Transport de marchandises\\s+Tunis - Sfax"))));

    QFile raw(rtf);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().contains("{\\pict\\pngblip\\picw300\\pich60"));
    EXPECT_TRUE(rtfText(rtf).contains(QStringLiteral("Transport de marchandises")));
}

namespace {

// Counts pixels darker than gray level 100 inside the area, after rounding it to whole pixels and
// clipping it to the image.
int darkPixels(const QImage& image, const QRectF& area)
{
    int n = 0;
    const QRect r = area.toRect().intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(image.pixel(x, y)) < 100;
    return n;
}

} // namespace

// Letterheads kept as metafiles are drawn as vectors: no bitmap in the PDF, the metafile itself in
// the rich text, and their frame and word wherever the page is drawn.
TEST(OutputsWithPictures, MetafileLetterheadsReachEveryFormat)
{
    Report r;
    r.title = QStringLiteral("Facture");
    r.pageHeader.height = 22;
    r.pageHeader.picture({0, 0, 40, 20}, constant(sampleEmf()));
    r.pageHeader.picture({100, 0, 40, 20}, constant(sampleWmf()));
    r.detail.height = 6;
    r.detail.field({0, 0, 80, 6}, col("L"));
    MemorySource rows({"L"});
    rows.addRow({QStringLiteral("Première ligne")});
    const PageModel m = layoutReport(r, rows);
    ASSERT_EQ(m.pageCount(), 1);
    // Pictures are placed relative to the page margins, so their boxes on the page are offset by
    // the left and top margins.
    const double left = m.setup.margins.left(), top = m.setup.margins.top();
    const QRectF boxes[] = {{left, top, 40, 20}, {left + 100, top, 40, 20}};

    for (double dpi : {50.0, 300.0}) { // the preview at two zooms
        const QImage page = renderPageImage(m, 0, dpi);
        for (const QRectF& box : boxes) {
            // Millimetres to pixels: at 50 dpi a 40 mm box is about 78.7 px wide. At least a
            // twentieth of each box must be dark for the metafile to count as drawn.
            const QRectF px(box.topLeft() * dpi / 25.4, box.size() * dpi / 25.4);
            EXPECT_GT(darkPixels(page, px), px.width() * px.height() / 20) << dpi;
        }
    }

    QTemporaryDir dir;
    const QString pdf = dir.filePath("f.pdf"), rtf = dir.filePath("f.rtf"), xlsx = dir.filePath("f.xlsx");
    ASSERT_TRUE(writePdf(m, pdf));
    ASSERT_TRUE(writeRtf(m, rtf));
    ASSERT_TRUE(writeXlsx(m, xlsx));

    const QStringList images = runTool("pdfimages", {"-list", pdf}).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(images.size(), 2) << "headings only: the metafiles are not turned into bitmaps";
    // Rasterises the single page at 100 dpi into page.png, so that the printed metafiles can be
    // checked the same way as the preview.
    runTool("pdftoppm", {"-r", "100", "-png", "-singlefile", pdf, dir.filePath("page")});
    const QImage printed(dir.filePath("page.png"));
    ASSERT_FALSE(printed.isNull());
    for (const QRectF& box : boxes) {
        const QRectF px(box.topLeft() * 100 / 25.4, box.size() * 100 / 25.4);
        EXPECT_GT(darkPixels(printed, px), px.width() * px.height() / 20);
    }
    EXPECT_TRUE(pdfPages(pdf).join(u'\f').contains(QStringLiteral("Première ligne")));

    QFile raw(rtf);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray text = raw.readAll();
    // 4000 and 2000 equal the 40 × 20 mm boxes in hundredths of a millimetre; the metafile bytes
    // themselves follow as hex.
    EXPECT_TRUE(text.contains("{\\pict\\emfblip\\picw4000\\pich2000"));
    EXPECT_TRUE(text.contains(sampleEmf().toHex()));
    EXPECT_TRUE(text.contains("{\\pict\\wmetafile8\\picw4000\\pich2000"));
    EXPECT_TRUE(text.contains("\n" + pictures::bareWmf(sampleWmf()).toHex() + "}")) << "the records without the placeable header";
    EXPECT_TRUE(rtfText(rtf).contains(QStringLiteral("Première ligne")));

    // Lists the archive entries under a media folder of the spreadsheet; the two metafiles must
    // appear there as two separate entries.
    const QString media = runTool("python3", {"-c", "import sys, zipfile; print('\\n'.join(n for n in "
                                                    "zipfile.ZipFile(sys.argv[1]).namelist() if '/media/' in n))",
                                              xlsx});
    EXPECT_EQ(media.split(u'\n', Qt::SkipEmptyParts).size(), 2) << media.toStdString();
}
