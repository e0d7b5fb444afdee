/*
 * Writes the laid-out ledger to PDF, XLSX and RTF, then reads the files back through external
 * tools: PDF text extraction, pdfinfo, pdfimages, pdftoppm, unrtf, openpyxl, LibreOffice and
 * python3. The Outputs fixture lays out the 120-row ledger before each test and gives it a
 * temporary folder. Three extractors reduce the PDF, the RTF text and the spreadsheet cells to the
 * same list of "heading amount" entries, so that every format can be compared with the PDF in
 * reading order. Further tests check page sizes, spreadsheet cells and print setup, RTF footers,
 * PDF/A archives, the choice of format by extension, and pictures including metafiles.
 */
#include "layout.h"
#include "ledger_fixture.h"
#include "outputs.h"
#include "metafile_samples.h"
#include "readers.h"
#include "render.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reports;

namespace {

class Outputs : public ::testing::Test {
protected:
    // An invalid temporary folder or fewer than three pages would make every test meaningless, so
    // SetUp stops there.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        model = layoutReport(ledgerReport(), rows);
        ASSERT_GE(model.pageCount(), 3);
    }
    QString file(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    // The rows are kept as a member because some tests lay them out again under another page
    // setup.
    MemorySource rows = ledgerRows(120, 40);
    PageModel model;
};

// Counts the occurrences and returns them as an int.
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
        // The multiline anchor requires "Page N" at the end of a line on page N.
        EXPECT_TRUE(pages[p].contains(QRegularExpression(QStringLiteral("Page %1\\s*$").arg(p + 1),
                                                         QRegularExpression::MultilineOption)))
            << p;
        EXPECT_EQ(pages[p].contains(QStringLiteral("Fin de l'état")), p == pages.size() - 1) << p;
    }
    const QString all = pages.join(u'\f');
    EXPECT_EQ(count(all, QStringLiteral("Mouvement ")), 120);
    EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("Du : 01/01/2024\\s+Au : 31/12/2024"))));
    // Each client's footer shows 20 × 1234.5 = 24690 debit and 20 × 100.25 = 2005 credit, once for
    // each of the three clients.
    EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("Total client\\s+24 690.000\\s+2 005.000"))), 3);
    EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("Cumul débit\\s+24 690.000"))), 1);
    EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("Cumul débit\\s+49 380.000"))), 1);
    EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("Cumul débit\\s+74 070.000"))), 1);
    // The summary totals 3 × 24690 = 74070 debit and 3 × 2005 = 6015 credit.
    EXPECT_TRUE(pages.back().contains(QRegularExpression(QStringLiteral("Totaux\\s+74 070.000\\s+6 015.000"))));
    // A line: date, label, debit, then the running balance of the client.
    EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("01/01/2024\\s+Mouvement 0\\s+1 234.500\\s+1 234.500"))));
    // Row 1 is a credit of 100.25, so the balance is 1234.5 − 100.25 = 1134.25.
    EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("02/01/2024\\s+Mouvement 1\\s+100.250\\s+1 134.250"))));
}

TEST_F(Outputs, PaperSizesReachThePdf)
{
    const struct {
        PageSetup setup;
        // Millimetres times 72/25.4, rounded: 175 by 115 mm gives 496.06 by 325.98, shown as 496 x
        // 326; A4's 210 by 297 mm gives 595 x 842.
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
        // Each case writes over the same file before pdfinfo reads it.
        const QString path = file("size.pdf");
        ASSERT_TRUE(writePdf(m, path));
        const QString info = runTool("pdfinfo", {path});
        EXPECT_TRUE(info.contains(QString::fromLatin1(c.size))) << c.size << "\n" << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("Pages:           %1").arg(m.pageCount()))) << info.toStdString();
    }
}

// The amounts of a file in reading order, each with the heading of its column: "Débit 24690.000".
QStringList pdfAmounts(const QStringList& pages)
{
    // Thousands as the reader's own settings show them: a space or a comma.
    static const QRegularExpression amount(QStringLiteral("(?<![\\d.,])-?\\d{1,3}(?:[ ,]\\d{3})*\\.\\d{3}(?![\\d.])"));
    // An amount must have exactly three decimals and may not touch other digits, points or commas
    // on either side.
    QStringList found;
    for (const QString& page : pages) {
        // A line with both "Débit" and "Solde" is a column heading; it replaces the remembered end
        // positions, because each page repeats its headings.
        std::vector<std::pair<QString, int>> ends; // heading and where it ends on its line
        for (const QString& line : page.split(u'\n')) {
            if (line.contains(QStringLiteral("Débit")) && line.contains(QStringLiteral("Solde"))) {
                ends.clear();
                for (const QString& h : {QStringLiteral("Débit"), QStringLiteral("Crédit"), QStringLiteral("Solde")})
                    ends.push_back({h, int(line.indexOf(h) + h.size())});
                continue;
            }
            // Amounts are right-aligned, so each one is assigned to the heading whose end is
            // closest to its own end, within 5 characters; otherwise it is marked "?".
            for (auto it = amount.globalMatch(line); it.hasNext();) {
                const auto m = it.next();
                QString column = QStringLiteral("?");
                int best = 6;
                for (const auto& [heading, end] : ends)
                    if (std::abs(end - int(m.capturedEnd())) < best) {
                        best = std::abs(end - int(m.capturedEnd()));
                        column = heading;
                    }
                // The thousands separators are removed, so "24 690.000" becomes "Débit 24690.000".
                found << column + u' ' + m.captured().remove(u' ').remove(u',');
            }
        }
    }
    return found;
}

// The same from unrtf's text: a table row is a line of cells between tabs.
QStringList rtfAmounts(const QString& text)
{
    static const QRegularExpression amount(QStringLiteral("^-?\\d{1,3}(?: \\d{3})*\\.\\d{3}$"));
    QStringList found, headings;
    for (const QString& line : text.split(u'\n')) {
        const QStringList cells = line.split(u'\t');
        // A heading row of cells gives, by index, the heading of each later cell in the same
        // position; cells beyond it are marked "?".
        if (cells.contains(QStringLiteral("Débit")) && cells.contains(QStringLiteral("Solde"))) {
            headings = cells;
            continue;
        }
        for (int i = 0; i < cells.size(); ++i)
            if (amount.match(cells[i].trimmed()).hasMatch())
                found << (i < headings.size() ? headings[i] : QStringLiteral("?")) + u' '
                             + cells[i].trimmed().remove(u' ');
    }
    return found;
}

// The same from the cells that openpyxl reads: the numbers under the headings' columns.
QStringList sheetAmounts(const QStringList& cells)
{
    // Each cell line holds reference, type, value and format separated by tabs; the column letters
    // are taken from the reference before its first digit, so "C5" gives "C".
    QHash<QString, QString> headingOf; // column letters -> heading
    QStringList found;
    for (const QString& cell : cells) {
        const QStringList f = cell.split(u'\t');
        const QString column = f[0].section(QRegularExpression(QStringLiteral("\\d")), 0, 0);
        // String cells that carry one of the three headings name their column.
        if (f[1] == QLatin1String("s") && (f[2] == QStringLiteral("Débit") || f[2] == QStringLiteral("Crédit")
                                           || f[2] == QStringLiteral("Solde")))
            headingOf[column] = f[2];
        // Only numeric cells with a money format count; the value is printed with three decimals,
        // so 1234.5 becomes "1234.500", as in the PDF list.
        if (f[1] == QLatin1String("n") && f[3].contains(QLatin1String("0.000")))
            found << headingOf.value(column, QStringLiteral("?")) + u' ' + QString::number(f[2].toDouble(), 'f', 3);
    }
    return found;
}

TEST_F(Outputs, EveryAmountOfThePdfInItsColumnInEveryFormat)
{
    const QString pdf = file("ledger.pdf"), xlsx = file("ledger.xlsx"), rtf = file("ledger.rtf");
    ASSERT_TRUE(writePdf(model, pdf));
    ASSERT_TRUE(writeXlsx(model, xlsx));
    ASSERT_TRUE(writeRtf(model, rtf));
    const QStringList expected = pdfAmounts(pdfPages(pdf));
    // 3 clients x (40 lines of an amount and a balance, 3 sums in the footer), 2 totals.
    ASSERT_EQ(expected.size(), 3 * (40 * 2 + 3) + 2);
    // No amount may fall outside a column.
    EXPECT_EQ(expected.filter(QStringLiteral("?")).size(), 0);
    EXPECT_EQ(expected.count(QStringLiteral("Crédit 2005.000")), 3);
    EXPECT_EQ(expected.count(QStringLiteral("Crédit 6015.000")), 1);
    // Both formats must give the same amounts, under the same headings and in the same order as
    // the PDF.
    EXPECT_EQ(rtfAmounts(rtfText(rtf)), expected);
    EXPECT_EQ(sheetAmounts(xlsxCells(xlsx)), expected);
}

TEST_F(Outputs, WordProcessorAndSpreadsheetProgramShowTheSameAmounts)
{
    // The test is skipped when no office program is found.
    if (officeProgram().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const QString pdf = file("ledger.pdf"), xlsx = file("ledger.xlsx"), rtf = file("ledger.rtf");
    ASSERT_TRUE(writePdf(model, pdf));
    ASSERT_TRUE(writeXlsx(model, xlsx));
    ASSERT_TRUE(writeRtf(model, rtf));
    const QStringList expected = pdfAmounts(pdfPages(pdf));
    QTemporaryDir out;
    // officeConvert returns the path of the converted file, or an empty string when the conversion
    // fails.
    const QString fromRtf = officeConvert(rtf, "pdf", out.path());
    ASSERT_FALSE(fromRtf.isEmpty());
    const QStringList rtfPages = pdfPages(fromRtf);
    EXPECT_EQ(pdfAmounts(rtfPages), expected);
    // The footer sits at the foot of the page: the page number is the page's last line.
    ASSERT_FALSE(rtfPages.isEmpty());
    // If the footer were pushed down the body instead of sitting at the foot of the page, other
    // text would follow the page number.
    EXPECT_TRUE(rtfPages.back().trimmed().endsWith(QStringLiteral("Page %1").arg(rtfPages.size())));
    QTemporaryDir out2;
    const QString fromXlsx = officeConvert(xlsx, "pdf", out2.path());
    ASSERT_FALSE(fromXlsx.isEmpty());
    EXPECT_EQ(pdfAmounts(pdfPages(fromXlsx)), expected);
}

TEST_F(Outputs, SpreadsheetCellsDatesAndPrintSetUp)
{
    const QString path = file("ledger.xlsx");
    QString error;
    ASSERT_TRUE(writeXlsx(model, path, &error)) << error.toStdString();
    const QStringList cells = xlsxCells(path);

    // Every cell: headings once, 120 lines with their date, label and amounts, the sums.
    const QStringList firstRows[] = {
        {"A1\ts\tRelevé des mouvements\tGeneral"},
        {"A2\ts\tDu : 01/01/2024  Au : 31/12/2024\tGeneral"},
        {"A3\ts\tDate\tGeneral", "B3\ts\tLibellé\tGeneral", "C3\ts\tDébit\tGeneral", "D3\ts\tCrédit\tGeneral",
         "E3\ts\tSolde\tGeneral"},
        {"A4\ts\tClient : C0000  Client numéro 0\tGeneral"},
        {"A5\td\t2024-01-01\tdd/mm/yyyy", "B5\ts\tMouvement 0\tGeneral", "C5\tn\t1234.5\t#,##0.000",
         "E5\tn\t1234.5\t#,##0.000"},
        {"A6\td\t2024-01-02\tdd/mm/yyyy", "B6\ts\tMouvement 1\tGeneral", "D6\tn\t100.25\t#,##0.000",
         "E6\tn\t1134.25\t#,##0.000"},
    };
    int at = 0;
    for (const QStringList& row : firstRows)
        for (const QString& cell : row) {
            ASSERT_LT(at, cells.size());
            EXPECT_EQ(cells[at++], cell);
        }
    // 4 + 3 × 43 + 1 = 134: the rows 1 to 3 of headings and the 43 rows of each client (header, 40
    // lines, two footer rows) end at row 132, the summary is row 133 and the closing line row 134.
    const int last = 4 + 3 * (1 + 40 + 2) + 1; // headings, clients, summary
    // The last six cells are the final "Cumul débit" row, the summary row and the closing line.
    const QStringList tail = cells.mid(cells.size() - 6);
    EXPECT_EQ(tail, (QStringList{QStringLiteral("B%1\ts\tCumul débit\tGeneral").arg(last - 2),
                                 QStringLiteral("C%1\tn\t74070\t#,##0.000").arg(last - 2),
                                 QStringLiteral("B%1\ts\tTotaux\tGeneral").arg(last - 1),
                                 QStringLiteral("C%1\tn\t74070\t#,##0.000").arg(last - 1),
                                 QStringLiteral("D%1\tn\t6015\t#,##0.000").arg(last - 1),
                                 QStringLiteral("A%1\ts\tFin de l'état, arrêté sans réserve\tGeneral").arg(last)}));
    // Each of the 120 lines has a real date cell in column A, a label in B and a balance in E.
    EXPECT_EQ(cells.filter(QRegularExpression(QStringLiteral("^A\\d+\\td\\t2024-\\d\\d-\\d\\d\\tdd/mm/yyyy$"))).size(), 120);
    EXPECT_EQ(cells.filter(QRegularExpression(QStringLiteral("^B\\d+\\ts\\tMouvement \\d+\\t"))).size(), 120);
    EXPECT_EQ(cells.filter(QRegularExpression(QStringLiteral("^E\\d+\\tn\\t"))).size(), 120); // every balance
    // Page numbers belong to print pages, so no cell holds them.
    EXPECT_TRUE(cells.filter(QStringLiteral("Page ")).isEmpty());

    // Row 3, the column headings, is the repeated title row, and the two heading lines are merged
    // across the five columns A to E.
    EXPECT_EQ(xlsxPrintSetup(path), (QStringList{"paper=9", "orientation=portrait", "fitToPage=True",
                                                 "fitToWidth=1", "fitToHeight=0", "titleRows=$3:$3",
                                                 "merged=A1:E1 A2:E2"}));
    Report landscape = ledgerReport();
    landscape.page = PageSetup::a4(true);
    ASSERT_TRUE(writeXlsx(layoutReport(landscape, rows), path));
    EXPECT_TRUE(xlsxPrintSetup(path).contains(QStringLiteral("orientation=landscape")));
}

TEST_F(Outputs, RichTextKeepsEveryCellAndItsFooterAtTheFoot)
{
    const QString path = file("ledger.rtf");
    QString error;
    ASSERT_TRUE(writeRtf(model, path, &error)) << error.toStdString();

    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_EQ(fileKind(path), "rtf");
    // Pages are separated by page or section breaks, one fewer than the number of pages.
    EXPECT_EQ(bytes.count("\\page\n") + bytes.count("\\sect\n"), model.pageCount() - 1);
    // The page footer is the format's own: room kept in the bottom margin, the number a field,
    // and the closing line in the footer of the last page only.
    const QByteArray footer = "{\\footer ";
    // Exactly two footers are written: the one before the last index serves the pages before the
    // last, and the last one adds the closing line.
    ASSERT_EQ(bytes.count(footer), 2);
    // The margins are in twips, 1440 per inch: (10 + 12) mm gives 1247 for the bottom margin, and
    // 10 mm gives 567 for the footer position.
    EXPECT_TRUE(bytes.contains("\\margbsxn" + QByteArray::number(qRound((10 + 12) * 1440 / 25.4)) + "\\footery"
                               + QByteArray::number(qRound(10 * 1440 / 25.4))));
    const int lastFooter = int(bytes.lastIndexOf(footer));
    EXPECT_TRUE(bytes.indexOf(footer) < lastFooter);
    // RTF writes é as the escape \'e9, so the closing line is searched in that form.
    EXPECT_TRUE(bytes.mid(lastFooter).contains("Fin de l'\\'e9tat"));
    EXPECT_FALSE(bytes.left(lastFooter).contains("Fin de l'\\'e9tat"));
    // Each footer holds one PAGE field, so the number is produced by the word processor.
    EXPECT_EQ(bytes.count("Page {\\field{\\*\\fldinst PAGE}"), 2);
    const QStringList footers = rtfFooters(path).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(footers.filter(QStringLiteral("Page ")).size(), 2);
    EXPECT_EQ(footers.filter(QStringLiteral("Fin de l'état, arrêté sans réserve")).size(), 1);

    const QString text = rtfText(path);
    EXPECT_EQ(count(text, QStringLiteral("Relevé des mouvements")), model.pageCount());
    EXPECT_FALSE(text.contains(QStringLiteral("Page "))); // not pushed down the body with blank lines
    const QStringList lines = text.split(u'\n');
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\\t\\d\\d/\\d\\d/2024\\tMouvement \\d+\\t"))).size(), 120);
    // Cells are separated by tabs, so the hidden credit leaves two tabs in a row before the
    // balance.
    EXPECT_EQ(lines.count(QStringLiteral("\t01/01/2024\tMouvement 0\t1 234.500\t\t1 234.500")), 1);
    EXPECT_EQ(lines.count(QStringLiteral("\t02/01/2024\tMouvement 1\t\t100.250\t1 134.250")), 1);
    EXPECT_EQ(lines.count(QStringLiteral("\t\tTotal client\t24 690.000\t2 005.000\t")), 3);
    EXPECT_EQ(lines.count(QStringLiteral("\t\tCumul débit\t74 070.000\t")), 1); // its row reaches the margin
    EXPECT_EQ(lines.count(QStringLiteral("\t\tTotaux\t74 070.000\t6 015.000\t")), 1);
}

TEST_F(Outputs, ArchivePdfIsPdfA1b)
{
    const QString plain = file("plain.pdf"), kept = file("kept.pdf");
    ASSERT_TRUE(writeReportFile(model, plain));
    // The archive flag is set with a designated initializer; only that file may carry pdfaid
    // metadata, part 1 and conformance B.
    ASSERT_TRUE(writeReportFile(model, kept, nullptr, {.archive = true}));
    const QString meta = runTool("pdfinfo", {"-meta", kept});
    EXPECT_TRUE(meta.contains(QRegularExpression(QStringLiteral("pdfaid:part(>|=\")1")))) << meta.toStdString();
    EXPECT_TRUE(meta.contains(QRegularExpression(QStringLiteral("pdfaid:conformance(>|=\")B")))) << meta.toStdString();
    EXPECT_FALSE(runTool("pdfinfo", {"-meta", plain}).contains(QStringLiteral("pdfaid")));
    // The archive version must still give the same text, page by page.
    EXPECT_EQ(pdfPages(kept), pdfPages(plain));
}

TEST_F(Outputs, TheExtensionChoosesTheFormat)
{
    for (const char* name : {"a.pdf", "a.XLSX", "a.rtf"}) {
        const QString path = file(QString::fromLatin1(name));
        ASSERT_TRUE(writeReportFile(model, path)) << name;
        // The suffix is matched without regard to case, so a.XLSX is written as a spreadsheet.
        EXPECT_EQ(fileKind(path), QFileInfo(path).suffix().toLower()) << name;
    }
    QString error;
    // An unknown extension fails with a message and creates no file.
    EXPECT_FALSE(writeReportFile(model, file("a.doc"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(file("a.doc")));
    // Each writer reports failure when the target folder does not exist.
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
    r.detail.richText({0, 0, 120, 6}, col("HTML")).growing();
    MemorySource rows({"HTML"});
    rows.addRow({QStringLiteral("<b>Transport</b> de <i>marchandises</i><br>Tunis - Sfax")});
    const PageModel m = layoutReport(r, rows);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("f.pdf"), rtf = dir.filePath("f.rtf");
    ASSERT_TRUE(writePdf(m, pdf));
    ASSERT_TRUE(writeRtf(m, rtf));
    // pdfimages lists two heading lines and then one line per image.
    const QStringList images = runTool("pdfimages", {"-list", pdf}).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(images.size(), 3); // two heading lines, then the pictures
    // The first image is on page 1 at the logo's own 300 by 60 pixels.
    EXPECT_TRUE(images[2].contains(QRegularExpression(QStringLiteral("^\\s*1\\s+\\d+\\s+image\\s+300\\s+60\\b"))))
        << images[2].toStdString();
    const QString text = pdfPages(pdf).join(u'\f');
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Transport de marchandises\\s+Tunis - Sfax"))));

    QFile raw(rtf);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The RTF embeds the logo as PNG at its pixel size.
    EXPECT_TRUE(raw.readAll().contains("{\\pict\\pngblip\\picw300\\pich60"));
    EXPECT_TRUE(rtfText(rtf).contains(QStringLiteral("Transport de marchandises")));
}

namespace {

// Counts the pixels with a grey value under 100 inside the area, after clipping it to the image.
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
    // Layout positions include the page margins, so the boxes expected on the page are offset by
    // the left and top margins.
    const double left = m.setup.margins.left(), top = m.setup.margins.top();
    const QRectF boxes[] = {{left, top, 40, 20}, {left + 100, top, 40, 20}};

    for (double dpi : {50.0, 300.0}) { // the preview at two zooms
        const QImage page = renderPageImage(m, 0, dpi);
        for (const QRectF& box : boxes) {
            // Millimetres become pixels at dpi / 25.4; at 50 dpi a 40 by 20 mm box is about 79 by
            // 39 px, and more than a twentieth of it must be dark.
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
    // Only the two heading lines are listed, so the PDF holds no image at all.
    EXPECT_EQ(images.size(), 2) << "headings only: the metafiles are not turned into bitmaps";
    // The printed page is rasterised at 100 dpi into a single page.png, and the same boxes must be
    // inked there.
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
    EXPECT_TRUE(text.contains("{\\pict\\emfblip\\picw4000\\pich2000"));
    // The EMF is embedded byte for byte as hex.
    EXPECT_TRUE(text.contains(sampleEmf().toHex()));
    EXPECT_TRUE(text.contains("{\\pict\\wmetafile8\\picw4000\\pich2000"));
    EXPECT_TRUE(text.contains("\n" + pictures::bareWmf(sampleWmf()).toHex() + "}")) << "the records without the placeable header";
    EXPECT_TRUE(rtfText(rtf).contains(QStringLiteral("Première ligne")));

    // Lists the entries of the XLSX archive that lie under a media folder; two are expected, one
    // for each metafile.
    const QString media = runTool("python3", {"-c", "import sys, zipfile; print('\\n'.join(n for n in "
                                                    "zipfile.ZipFile(sys.argv[1]).namelist() if '/media/' in n))",
                                              xlsx});
    EXPECT_EQ(media.split(u'\n', Qt::SkipEmptyParts).size(), 2) << media.toStdString();
}
