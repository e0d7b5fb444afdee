// The one-document print beyond what the daily report shows: a document of many lines repeats
// its header on every page and sums once at the end; a declaration without lines prints its
// header and its blocks, a table's headings and total, blocks in rows.
#include "command_run.h"
#include "document_print.h"
#include "fleet_reports.h"
#include "readers.h"
#include "test_database.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixture: each test gets a fresh TestDatabase and its own temporary directory for the PDFs, and
// SetUp gives daily report 7 a driver, a truck and two expenses before any test runs.
struct DocumentPrintTest : ::testing::Test {
    TestDatabase base;
    QTemporaryDir dir;

    void SetUp() override
    {
        // Report 7 runs from index 1000 to 1100 on 50 litres: 50 litres over 100 km is the 50 that
        // the first test reads on the consumption line.
        base.exec("insert into rapportjournalier (numero, datele, chauffeur, nomchauffeur, camion, gasoillitre, "
                  "indexprecedent, indexkm) values (7, '2026-03-20', 'CH09', 'SALAH BEN AMOR', 'TRK-7', 50, 1000, 1100)");
        // lg 1 and lg 2 matter because the table's select orders by lg desc, so REPAS (lg 2)
        // prints before PEAGE (lg 1).
        base.exec("insert into depensecamion (numero, lg, datele, libelledepense, montant) values "
                  "(7, 1, '2026-03-20', 'PEAGE', 1234.5)");
        // The amounts 1234.5 and 0.5 add up to 1235.0, which the mask prints as "1 235.000" on the
        // table's total line.
        base.exec("insert into depensecamion (numero, lg, datele, libelledepense, montant) values "
                  "(7, 2, '2026-03-20', 'REPAS', 0.5)");
    }

    // Runs the document command for one number into "<command>.pdf" in the temporary directory and
    // returns the text of each page, in order.
    QStringList write(const QString& command, int number)
    {
        const QString path = dir.filePath(command + ".pdf");
        const ProgramRun r = runDocument(command, {base.path(), QString::number(number), "--out", path});
        // EXPECT rather than ASSERT: a failed run is reported but the file is still read, so an
        // empty or missing file shows up in the page checks too.
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return pdfPages(path);
    }
};

// A declaration with a header and two blocks but no lines, registered under a command name the
// fleet reports do not use.
reports::DocumentPrintDecl withoutLines()
{
    reports::DocumentPrintDecl d;
    d.command = QStringLiteral("test-fiche-chauffeur");
    d.title = QStringLiteral("Fiche");
    d.heading = QStringLiteral("Fiche N° %1");
    d.headerSql = QStringLiteral("select * from rapportjournalier where numero = :numero");
    d.unknown = QStringLiteral("fiche inconnue : %1");
    // With 3 columns, "Nom:" spans 2 and "Date :" takes the third, so they share a row; "Camion:"
    // spans all 3 and gets a row of its own.
    d.headerColumns = 3;
    d.header = {{.label = QStringLiteral("Nom:"), .field = QStringLiteral("NOMCHAUFFEUR"), .span = 2},
                {.label = QStringLiteral("Date :"), .field = QStringLiteral("DATELE")},
                {.label = QStringLiteral("Camion:"), .field = QStringLiteral("CAMION"), .span = 3}};
    reports::DocPrintBlock table;
    table.title = QStringLiteral("Dépenses du jour");
    // The table block reads its rows with its own select, bound to the same :numero as the header,
    // and sums MONTANT under the "Total:" caption.
    table.table = reports::DocPrintTable{
        QStringLiteral("select libelledepense, montant from depensecamion where numero = :numero order by lg desc"),
        {{.heading = QStringLiteral("Libellé"), .field = QStringLiteral("LIBELLEDEPENSE")},
         {.heading = QStringLiteral("Montant"), .field = QStringLiteral("MONTANT"), .mask = QStringLiteral("# ##0.000"),
          .width = 30, .align = Qt::AlignRight}},
        QStringLiteral("Total:"),
        QStringLiteral("MONTANT")};
    reports::DocPrintBlock below;
    // newRow starts a second row of blocks, so this block prints under the table rather than
    // beside it, as the indexOf check below expects.
    below.newRow = true;
    // INDEXKM is 1100 through "#0.00", giving 1100.00. "Lignes:" sums a constant 1 per line, and a
    // declaration without lines has none, so it prints 0.
    below.pairs = {{.label = QStringLiteral("Index:"), .field = QStringLiteral("INDEXKM"), .mask = QStringLiteral("#0.00")},
                   {.label = QStringLiteral("Lignes:"), .sum = reports::constant(1)}};
    d.blocks = {table, below};
    return d;
}

} // namespace

TEST_F(DocumentPrintTest, ManyLinesRepeatTheHeaderOnEveryPageAndSumOnceAtTheEnd)
{
    // Registers "rapport-journalier" among the fleet reports before write() runs it.
    fleet::registerFleetReports();
    // 60 lines of 10 km and 0.5 h each: 60 × 10 = 600 and 60 × 0.5 = 30, the totals checked on the
    // last page, with enough rows to need at least two pages.
    for (int lg = 1; lg <= 60; ++lg)
        base.exec(QStringLiteral("insert into rapportdetail (numero, lg, lieudepart, lieuarrivee, kilometre, heure) "
                                 "values (7, %1, 'DEPART %1', 'ARRIVEE %1', 10, 0.5)").arg(lg));
    const QStringList pages = write("rapport-journalier", 7);
    // ASSERT so the per-page loop below cannot pass over a single page.
    ASSERT_GE(pages.size(), 2);
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains("Rapport Journalier N°: 7"));
        EXPECT_TRUE(page.contains("TRK-7"));
        EXPECT_TRUE(page.contains("Départ, Lieu/Client"));
    }
    // The trailing \s in the pattern keeps "DEPART 1" from also matching inside "DEPART 12", so
    // each of the 60 lines must appear exactly once across all pages.
    const QString all = pages.join("\f");
    for (int lg = 1; lg <= 60; ++lg)
        EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("DEPART %1\\s").arg(lg))), 1) << lg;
    EXPECT_EQ(all.count("Total Trajets:"), 1);
    EXPECT_TRUE(pages.last().contains(QRegularExpression("Total Trajets:\\s+600.00\\s")));
    EXPECT_TRUE(pages.last().contains(QRegularExpression("Total Temps:\\s+30.00\\s")));
    // Without itineraries the standard figures are 0 and the differences the whole distance and time.
    EXPECT_TRUE(pages.last().contains(QRegularExpression("#Trajet:\\s+600.00\\s")));
    EXPECT_TRUE(pages.last().contains(QRegularExpression("#Temps\\s+30.00\\s")));
    EXPECT_TRUE(pages.last().contains(QRegularExpression("Consommation Litre/100:\\s+50\\s")));
}

TEST_F(DocumentPrintTest, ADeclarationWithoutLinesPrintsItsHeaderAndItsBlocks)
{
    // The command must be registered before write() runs it by name.
    reports::registerDocumentPrintCommand(withoutLines());
    const QStringList pages = write("test-fiche-chauffeur", 7);
    ASSERT_EQ(pages.size(), 1);
    const QString text = pages.first();
    EXPECT_TRUE(text.contains("Fiche N° 7"));
    // The header date is stored as 2026-03-20 and printed as 20/03/2026.
    EXPECT_TRUE(text.contains(QRegularExpression("Nom:\\s+SALAH BEN AMOR\\s+Date :\\s+20/03/2026")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Camion:\\s+TRK-7"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Libellé\\s+Montant"))) << text.toStdString();
    // The table's rows in its select's order, each amount through the mask, the total under them.
    EXPECT_TRUE(text.contains(QRegularExpression("REPAS\\s+0.500\\s+PEAGE\\s+1 234.500\\s+Total:\\s+1 235.000")))
        << text.toStdString();
    // The second row of blocks comes under the first; a sum without lines is 0.
    EXPECT_GT(text.indexOf("Index:"), text.indexOf("Total:"));
    EXPECT_TRUE(text.contains(QRegularExpression("Index:\\s+1100.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Lignes:\\s+0(\\s|$)"))) << text.toStdString();

    // Number 8 has no header row, so the run ends with status 1 and the "unknown" message filled
    // with that number.
    const ProgramRun unknown = runDocument("test-fiche-chauffeur", {base.path(), "8", "--out", dir.filePath("x.pdf")});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.contains("fiche inconnue : 8")) << unknown.err.toStdString();
}
