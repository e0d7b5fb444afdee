// The purchases report and its VAT summary over VUEACHAT, written as PDF and read back with
// pdftotext, from the program and from talvo-admin.
#include "command_run.h"
#include "purchases_report.h"
#include "readers.h"
#include "report_commands.h"
#include "test_database.h"

#include "outputs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// November holds two invoices with lines at 19 % and 7 % and their stamps; October and December
// one each.
struct PurchasesReportTest : ::testing::Test {
    // The database the inserts below add to; its path is also what the achats command runs on.
    TestDatabase base;
    // Holds the PDFs the tests write and is removed with the fixture.
    QTemporaryDir dir;

    // Registers the report commands first, so that runReport finds achats and reportUsage lists
    // it.
    void SetUp() override
    {
        purchases::registerPurchaseReportCommands();
        // Invoices 4 to 7 fall on each side of November's edges: the 31st of October, the 1st and
        // 30th of November, and the 1st of December. Invoice 5 gives 4 x 25 at 19 % and 2 x 50
        // less 10 % = 90 at 7 %. Invoice 6 gives 100 x 2.205 = 220.5 at 19 %.
        for (const char* sql : {
                 "insert into frsfacture (nfacture, ntype, fournis, nom, datele) values (4, 1, 3, 'GAMMA OUTILS', '2026-10-31')",
                 "insert into frsfacturedetail (nfacture, lg, article, quantite, prix, tva) values (4, 1, 'CLE', 1, 80, 19)",
                 "insert into frsfacture (nfacture, ntype, fournis, nom, datele, timbre) values (5, 1, 1, 'ALPHA PIECES', '2026-11-01', 1)",
                 "insert into frsfacturedetail (nfacture, lg, article, quantite, prix, tva) values (5, 1, 'FILTRE', 4, 25, 19)",
                 "insert into frsfacturedetail (nfacture, lg, article, quantite, prix, remise, tva) "
                 "values (5, 2, 'HUILE', 2, 50, 10, 7)",
                 "insert into frsfacture (nfacture, ntype, fournis, nom, datele, timbre) values (6, 1, 2, 'BETA CARBURANTS', '2026-11-30', 0.6)",
                 "insert into frsfacturedetail (nfacture, lg, article, quantite, prix, tva) values (6, 1, 'GASOIL', 100, 2.205, 19)",
                 "insert into frsfacture (nfacture, ntype, fournis, nom, datele) values (7, 1, 1, 'ALPHA PIECES', '2026-12-01')",
                 "insert into frsfacturedetail (nfacture, lg, article, quantite, prix, tva) values (7, 1, 'FILTRE', 1, 25, 7)",
             })
            base.exec(QString::fromUtf8(sql));
    }

    // Writes to the same r.pdf on each call and reads it back; simplified() turns page breaks and
    // runs of spaces into single spaces, so each expected text can be matched as one line.
    QString pdf(const reports::PageModel& pages)
    {
        const QString path = dir.filePath("r.pdf");
        QString why;
        EXPECT_TRUE(reports::writePdf(pages, path, &why)) << why.toStdString();
        return pdfPages(path).join("\f").simplified();
    }
};

} // namespace

// One summary line per rate, the first and last days of the period included; each invoice's stamp
// duty in its column and in its total.
TEST_F(PurchasesReportTest, APeriodWithTwoRatesListsItsInvoicesAndOneVatLinePerRate)
{
    const QDate du(2026, 11, 1), au(2026, 11, 30);
    // Rates come in ascending order: 7 % holds invoice 5's 90 with 6.3 of VAT, and 19 % holds 100
    // + 220.5 = 320.5 with 19 + 41.895 = 60.895.
    const std::vector<purchases::VatLine> vat = purchases::purchaseVatSummary(base.connection(), du, au);
    ASSERT_EQ(vat.size(), 2u);
    EXPECT_DOUBLE_EQ(vat[0].rate, 7);
    EXPECT_DOUBLE_EQ(vat[0].base, 90);
    EXPECT_NEAR(vat[0].vat, 6.3, 1e-9);
    EXPECT_DOUBLE_EQ(vat[1].rate, 19);
    EXPECT_NEAR(vat[1].base, 320.5, 1e-9);
    EXPECT_NEAR(vat[1].vat, 60.895, 1e-9);

    // Invoice 5 totals 190 + 25.3 + its stamp 1 = 216.3 and invoice 6 totals 220.5 + 41.895 + 0.6
    // = 262.995; amounts print with three decimals and dates as dd/MM/yyyy.
    const QString text = pdf(purchases::purchasesPages(base.connection(), du, au));
    for (const char* expected : {
             "Liste des Factures d'Achats", "Du : 01/11/2026 Au : 30/11/2026",
             "N° Date Fournis Identité HTAXE TVA Timbre Valeur TTC",
             "5 01/11/2026 1 ALPHA PIECES 190.000 25.300 1.000 216.300",
             "6 30/11/2026 2 BETA CARBURANTS 220.500 41.895 0.600 262.995",
             "Totaux 410.500 67.195 1.600 479.295",
             "Base T.V.A. Taux Mt T.V.A. 90.000 7.00 6.300 320.500 19.00 60.895 410.500 67.195",
             "Page 1",
         })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("GAMMA")) << "October is outside the period";
    // The leading space keeps the check from matching these digits inside another figure.
    EXPECT_FALSE(text.contains(" 7 01/12/2026")) << "December too";
}

TEST_F(PurchasesReportTest, AnEmptyPeriodPrintsTheHeadingsAndZeroTotals)
{
    // January 2027 holds no invoice, so the headings, zero totals and a VAT summary with only its
    // totals line are expected.
    const QString text = pdf(purchases::purchasesPages(base.connection(), {2027, 1, 1}, {2027, 1, 31}));
    for (const char* expected : {"Liste des Factures d'Achats", "Du : 01/01/2027 Au : 31/01/2027",
                                 "N° Date Fournis Identité HTAXE TVA Timbre Valeur TTC", "Totaux 0.000 0.000 0.000 0.000",
                                 "Base T.V.A. Taux Mt T.V.A. 0.000 0.000", "Page 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("ALPHA"));
}

TEST_F(PurchasesReportTest, TheAchatsCommandWritesTheReportAndRefusesAMissingDateInFrench)
{
    const QString out = dir.filePath("achats.pdf");
    // Runs talvo-admin on the test database with achats, the given options and --out, keeps its
    // standard error and returns its exit status.
    const auto run = [&](QStringList args, QString* err) {
        const ProgramRun r = runReport(QStringList{base.path(), "achats"} + args + QStringList{"--out", out});
        *err = r.err;
        return r.status;
    };
    QString err;
    // The two dates are given in different forms, dd/MM/yyyy and ISO, and both must be accepted.
    ASSERT_EQ(run({"--from", "01/12/2026", "--to", "2026-12-31"}, &err), 0) << err.toStdString();
    const QString text = pdfPages(out).join(' ').simplified();
    // Invoice 7's 25 at 7 % gives 1.750 of VAT; it was inserted without a stamp, and its expected
    // line has no stamp figure before 26.750.
    EXPECT_TRUE(text.contains("7 01/12/2026 1 ALPHA PIECES 25.000 1.750 26.750")) << text.toStdString();
    // Removed so that the refused run below can be seen to write no file.
    QFile::remove(out);
    EXPECT_EQ(run({"--from", "01/12/2026"}, &err), 1);
    EXPECT_TRUE(err.contains("--to est obligatoire")) << err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_TRUE(reports::reportUsage().contains("achats --from DATE --to DATE --out FICHIER")) << reports::reportUsage().toStdString();
}
