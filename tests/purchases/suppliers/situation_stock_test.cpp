// The supplier situation and the stock, computed by the database and printed by the five reports,
// over a real database; the PDF files are read back with pdftotext.
#include "command_run.h"
#include "readers.h"
#include "report_commands.h"
#include "stock_reports.h"
#include "supplier_reports.h"
#include "test_database.h"

#include "db/dataset.h"
#include "outputs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Supplier 1 has an opening balance, two invoices and a payment (cash and a bill); supplier 3 an
// invoice of nothing; supplier 2 no movement. FILTRE is bought before and during November and
// issued once on the first day of the period; HUILE was bought in October only.
struct SituationTest : ::testing::Test {
    // Built anew for each test, as gtest makes one fixture per test, so the rows that SetUp
    // inserts never pile up from one test to the next.
    TestDatabase base;
    QTemporaryDir dir;

    void SetUp() override
    {
        // The commands must be registered before the last test can find them by name through
        // runReport.
        purchases::registerSupplierReportCommands();
        purchases::registerStockReportCommands();
        // Worked figures: supplier 1 is owed 100 brought forward plus invoice 10 at 5 × 20 = 100
        // (invoices 9 and 12 are priced 0), and has paid 30 cash plus a bill of 40 due 31/12.
        // FILTRE moves +4 on 20/10, +5 and −2 on 02/11, and +3 on 10/11. Invoice 11 of supplier 3
        // has no lines.
        for (const char* sql : {
                 "insert into fournis (fournis, identite, report, datereport) values (1, 'ALPHA PIECES', 100, '2026-10-15')",
                 "insert into fournis (fournis, identite) values (2, 'BETA HUILES')",
                 "insert into fournis (fournis, identite) values (3, 'GAMMA OUTILS')",
                 "insert into produit_charge (code, designation, typecharge) values ('FILTRE', 'FILTRE A HUILE', 'PIECES')",
                 "insert into produit_charge (code, designation, typecharge) values ('HUILE', 'HUILE MOTEUR', 'PIECES')",
                 "insert into frsfacture (nfacture, ntype, fournis, nom, datele) values (9, 1, 1, 'ALPHA PIECES', '2026-10-20')",
                 "insert into frsfacturedetail (nfacture, lg, article, quantite, prix, tva) values (9, 1, 'FILTRE', 4, 0, 0)",
                 "insert into frsfacturedetail (nfacture, lg, article, quantite, prix, tva) values (9, 2, 'HUILE', 12, 0, 0)",
                 "insert into frsfacture (nfacture, ntype, fournis, nom, datele) values (10, 1, 1, 'ALPHA PIECES', '2026-11-02')",
                 "insert into frsfacturedetail (nfacture, lg, article, quantite, prix, tva) values (10, 1, 'FILTRE', 5, 20, 0)",
                 "insert into frsfacture (nfacture, ntype, fournis, nom, datele) values (11, 1, 3, 'GAMMA OUTILS', '2026-11-03')",
                 "insert into frsfacture (nfacture, ntype, fournis, nom, datele) values (12, 1, 1, 'ALPHA PIECES', '2026-11-10')",
                 "insert into frsfacturedetail (nfacture, lg, article, quantite, prix, tva) values (12, 1, 'FILTRE', 3, 0, 0)",
                 "insert into entretien (numero, datele, camion) values (1, '2026-11-02', 'TU-100')",
                 "insert into entretiendetail (numero, lg, article, quantite, numeroserie, emplacement, cause) "
                 "values (1, 1, 'FILTRE', 2, 'SN1', 'AVANT', 'USURE')",
                 "insert into frsreg (nreglement, datele, fournis) values (1, '2026-11-05', 1)",
                 "insert into frsregdetail (nreglement, lg, nature, montant, piece) values (1, 1, 'Espèce', 30, 'CAISSE')",
                 "insert into frsregdetail (nreglement, lg, nature, montant, piece, echeance) "
                 "values (1, 2, 'Effet', 40, 'TRAITE', '2026-12-31')",
             })
            base.exec(QString::fromUtf8(sql));
    }

    // Rows read through the program's own dataset layer.
    std::unique_ptr<db::Dataset> select(const QString& sql, const QList<std::pair<QString, QVariant>>& params = {})
    {
        auto q = std::make_unique<db::Dataset>(base.connection(), QStringLiteral("Test"));
        q->setSql(sql);
        for (const auto& [n, v] : params)
            q->setParam(n, v);
        q->open();
        // Fetches every row up front, because callers read rowCount and move to rows by index.
        q->fetchAll();
        return q;
    }
    double stockAt(const QString& article, const QDate& d)
    {
        auto q = select("select quantite from stockarticle(:d) where article = :a", {{"d", d}, {"a", article}});
        // An article with no row gives −999, which no expected stock equals, so a missing row
        // fails the check instead of passing as zero.
        return q->isEmpty() ? -999 : q->field(0).asDouble();
    }
    QString pdf(const reports::PageModel& pages)
    {
        // Every call writes the same file, overwriting the previous report.
        const QString path = dir.filePath("r.pdf");
        QString why;
        EXPECT_TRUE(reports::writePdf(pages, path, &why)) << why.toStdString();
        // Pages are joined by a form feed, and simplified turns that into a single space, so an
        // expected phrase can match across a page break.
        return pdfPages(path).join("\f").simplified();
    }
};

} // namespace

// STOCKARTICLE counts before its day and MVTARTICLE from its first day: the card's opening plus
// its movements is the stock the day after, with the movements of the first day counted once.
TEST_F(SituationTest, TheStockCardOpeningPlusItsMovementsIsTheStockOfTheNextDay)
{
    // stockarticle counts only movements before its day: 4 on 02/11, and 4 + 5 − 2 = 7 on 10/11.
    const QDate du(2026, 11, 2), au(2026, 11, 10);
    EXPECT_EQ(stockAt("FILTRE", du), 4);
    EXPECT_EQ(stockAt("FILTRE", au), 7) << "a purchase of the day itself is not yet in stock";
    EXPECT_EQ(stockAt("FILTRE", au.addDays(1)), 10);
    EXPECT_EQ(stockAt("HUILE", du), 12);

    // Both bounds are inclusive: the purchase and the issue of 02/11 and the purchase of 10/11
    // make three rows.
    auto moves = select("select * from mvtarticle(:a, :du, :au)", {{"a", "FILTRE"}, {"du", du}, {"au", au}});
    ASSERT_EQ(moves->rowCount(), 3);
    double sum = 0;
    QList<int> types;
    for (int r = 0; r < moves->rowCount(); ++r) {
        moves->setCurrentRow(r);
        // RTYPE supplies the sign: 5 − 2 + 3 = 6, and 4 + 6 = 10, the stock on 11/11.
        sum += moves->value("RTYPE").toInt() * moves->value("RQUANTITE").toDouble();
        types << moves->value("RTYPE").toInt();
    }
    EXPECT_EQ(types, QList<int>({1, -1, 1})) << "by date, the entry of a day before its issue";
    moves->setCurrentRow(0);
    EXPECT_EQ(moves->value("RNUMERO").toInt(), 10) << "a purchase gives its invoice number";
    moves->setCurrentRow(1);
    EXPECT_EQ(moves->value("RCAMION").toString(), "TU-100");
    EXPECT_EQ(stockAt("FILTRE", du) + sum, stockAt("FILTRE", au.addDays(1)));

    // Running quantities on the card: 4 + 5 = 9, 9 − 2 = 7, 7 + 3 = 10.
    const QString text = pdf(purchases::stockCardPages(base.connection(), {"FILTRE", "FILTRE A HUILE", du, au}));
    EXPECT_TRUE(text.contains("Fiche de Stock"));
    EXPECT_TRUE(text.contains("Article : FILTRE FILTRE A HUILE")) << text.toStdString();
    EXPECT_TRUE(text.contains("Report: 4")) << text.toStdString();
    EXPECT_TRUE(text.contains("Achat BL Fournisseur n°")) << text.toStdString();
    EXPECT_TRUE(text.contains("ALPHA PIECES"));
    EXPECT_TRUE(text.contains("Entretien camion:TU-100 AVANT")) << text.toStdString();
    EXPECT_TRUE(text.contains("N.S:SN1 Cause:USURE"));
    for (const char* running : {"9.00", "7.00", "10.00"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(running))) << running;
}

TEST_F(SituationTest, AProductWithoutMovementPrintsItsHeaderWithItsStockAndAnUnknownOneStartsAtZero)
{
    // HUILE has no movement in November, so its card shows only the 12 bought in October.
    const QString text = pdf(purchases::stockCardPages(base.connection(), {"HUILE", "HUILE MOTEUR", {2026, 11, 1}, {2026, 11, 30}}));
    EXPECT_TRUE(text.contains("Report: 12")) << text.toStdString();
    EXPECT_FALSE(text.contains("Achat BL"));
    EXPECT_EQ(purchases::openingQuantity(base.connection(), "INCONNU", {2026, 11, 1}), 0);

    // Unlike stockarticle, the stock report counts movements of its own day, so the purchase of
    // 10/11 is already in 10.00.
    const QString stock = pdf(purchases::stockPages(base.connection(), {2026, 11, 11}));
    EXPECT_TRUE(stock.contains("Etat des Stocks Du: 11/11/2026")) << stock.toStdString();
    EXPECT_TRUE(stock.contains("FILTRE FILTRE A HUILE 10.00")) << stock.toStdString();
    EXPECT_TRUE(stock.contains("HUILE HUILE MOTEUR 12.00"));
}

// The stock at a day counts that day: FILTRE is bought (3) on 10/11, and the 2 issued on 02/11 are
// gone that very day.
TEST_F(SituationTest, TheStockAtADayCountsThatDaysMovements)
{
    // Expected values: before any November movement 4, after 02/11 4 + 5 − 2 = 7, unchanged
    // through 09/11, then +3 on 10/11 gives 10.
    const struct {
        QDate day;
        const char* filtre;
    } cases[] = {{{2026, 11, 1}, "FILTRE FILTRE A HUILE 4.00"},
                 {{2026, 11, 2}, "FILTRE FILTRE A HUILE 7.00"},
                 {{2026, 11, 9}, "FILTRE FILTRE A HUILE 7.00"},
                 {{2026, 11, 10}, "FILTRE FILTRE A HUILE 10.00"}};
    for (const auto& c : cases) {
        const QString stock = pdf(purchases::stockPages(base.connection(), c.day));
        EXPECT_TRUE(stock.contains(QString::fromLatin1(c.filtre))) << c.day.toString().toStdString() << ": " << stock.toStdString();
    }
}

TEST_F(SituationTest, BalancesLeaveOutSuppliersWithNothingUnlessSoldeNulIsTicked)
{
    const QDate d(2026, 11, 30);
    // Supplier 2 never appears because it has no movement at all; supplier 3 appears only with the
    // zero option, since its invoice totals nothing.
    for (const bool zero : {false, true}) {
        const auto rows = purchases::supplierBalances(base.connection(), {d, zero});
        QList<int> codes;
        for (int r = 0; r < rows->rowCount(); ++r)
            codes << rows->value(r, "FOURNIS").toInt();
        EXPECT_EQ(codes, zero ? QList<int>({1, 3}) : QList<int>({1})) << zero;
        // Row 0 is supplier 1 in both runs. Debit 70 = 30 + 40 paid; credit 200 = 100 brought
        // forward + 100 invoiced; balance is 70 − 200.
        EXPECT_DOUBLE_EQ(rows->value(0, "DEBIT").toDouble(), 70);
        EXPECT_DOUBLE_EQ(rows->value(0, "CREDIT").toDouble(), 200);
        EXPECT_DOUBLE_EQ(rows->value(0, "SOLDE").toDouble(), -130);
        EXPECT_DOUBLE_EQ(rows->value(0, "ECHEANCE").toDouble(), 40) << "the bill is due after the date";
        if (zero) {
            // Supplier 3 has no bill, so its due amount is null rather than 0.
            EXPECT_TRUE(rows->value(1, "ECHEANCE").isNull());
        }
    }
    const QString text = pdf(purchases::supplierBalancesPages(base.connection(), {d, true}));
    EXPECT_TRUE(text.contains("Etat des soldes Fournisseurs Situation au : 30/11/2026")) << text.toStdString();
    EXPECT_TRUE(text.contains("1 ALPHA PIECES 70.000 200.000 -130.000 40.000")) << text.toStdString();
    EXPECT_TRUE(text.contains("3 GAMMA OUTILS"));
    // Totals equal supplier 1's row, since supplier 3 adds nothing.
    EXPECT_TRUE(text.contains("Totaux 70.000 200.000 -130.000 40.000")) << text.toStdString();
}

TEST_F(SituationTest, AStatementWithoutMovementClosesOnTheBroughtForwardBalance)
{
    // Nothing for supplier 1 falls between the payment of 05/11 and invoice 12 of 10/11. The
    // opening balance therefore carries everything: 70 − 100 − 100 = −130, with the bill of 40
    // still due.
    purchases::StatementQuery q{1, "ALPHA PIECES", {2026, 11, 6}, {2026, 11, 9}};
    const purchases::StatementOpening o = purchases::statementOpening(base.connection(), q);
    EXPECT_DOUBLE_EQ(o.balance, -130);
    EXPECT_DOUBLE_EQ(o.dueBefore, 40);
    const QString text = pdf(purchases::supplierStatementPages(base.connection(), q));
    EXPECT_TRUE(text.contains("Fournisseur: 1 ALPHA PIECES")) << text.toStdString();
    EXPECT_TRUE(text.contains("Solde : -130.000 Echéances : 40.000")) << text.toStdString();
    // The figures appear twice, once as the opening balance and once as the closing balance.
    EXPECT_EQ(text.count("Solde : -130.000"), 2) << "the closing balance is the one brought forward";
}

// The opening balance dated inside the period is listed and counted: the closing balance is the
// same whatever day the statement starts.
TEST_F(SituationTest, AnOpeningBalanceInsideThePeriodIsListedAndTheClosingBalanceKeepsItsValue)
{
    // Starting on 01/10 puts the balance brought forward (15/10) inside the period, so it prints
    // as a line of its own. The closing balance must still be −130.
    const QString text = pdf(purchases::supplierStatementPages(base.connection(), {1, "ALPHA PIECES", {2026, 10, 1}, {2026, 11, 30}}));
    EXPECT_TRUE(text.contains("15/10/2026 Solde Initial 0.000 100.000")) << text.toStdString();
    EXPECT_TRUE(text.contains("Facture N°: 10 0.000 100.000"));
    EXPECT_TRUE(text.contains("TRAITE")) << text.toStdString();
    EXPECT_TRUE(text.contains("31/12/2026")) << "a bill prints its due date";
    EXPECT_TRUE(text.contains("Solde : -130.000 Echéances : 40.000")) << text.toStdString();
    // The opening balance on 01/10 is empty, because nothing predates October.
    EXPECT_TRUE(text.contains("Solde : 0.000 Echéances : 0.000")) << "nothing before October";
}

TEST_F(SituationTest, TheFiveCommandsWriteTheirReportsAndRefuseUnknownCodesInFrench)
{
    // One output path is shared by every run. It is removed before each run, so a report left by
    // an earlier case cannot satisfy a later check.
    const QString out = dir.filePath("c.pdf");
    const struct {
        QStringList args;
        const char* expected;
    } cases[] = {
        {{"liste-fournisseurs"}, "Liste des Fournisseurs"},
        {{"soldes-fournisseurs", "--to", "30/11/2026", "--zero"}, "GAMMA OUTILS"},
        {{"releve-fournisseur", "--supplier", "1", "--from", "2026-11-01", "--to", "2026-11-30"}, "Facture N°: 12"},
        {{"etat-stock", "--to", "2026-11-11"}, "FILTRE A HUILE"},
        {{"fiche-stock", "--article", "filtre", "--from", "2026-11-02", "--to", "2026-11-10"}, "Entretien camion:TU-100"},
    };
    // Places the database path first and the output option last around each command's own
    // arguments.
    const auto run = [&](QStringList args, QString* err) {
        const ProgramRun r = runReport(QStringList{base.path()} + args + QStringList{"--out", out});
        *err = r.err;
        return r.status;
    };
    QString err;
    for (const auto& c : cases) {
        QFile::remove(out);
        ASSERT_EQ(run(c.args, &err), 0) << err.toStdString();
        EXPECT_TRUE(pdfPages(out).join(' ').simplified().contains(QString::fromUtf8(c.expected))) << c.expected;
    }
    // The three runs below must all fail, and the check further down proves none of them wrote a
    // file.
    QFile::remove(out);
    EXPECT_EQ(run({"releve-fournisseur", "--supplier", "99", "--from", "2026-11-01", "--to", "2026-11-30"}, &err), 1);
    EXPECT_TRUE(err.contains("fournisseur inconnu : 99")) << err.toStdString();
    EXPECT_EQ(run({"fiche-stock", "--article", "XX", "--from", "2026-11-01", "--to", "2026-11-30"}, &err), 1);
    EXPECT_TRUE(err.contains("article inconnu : XX"));
    // Without --to the balances command refuses to run, even though --zero is given.
    EXPECT_EQ(run({"soldes-fournisseurs", "--zero"}, &err), 1);
    EXPECT_TRUE(err.contains("--to est obligatoire"));
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_TRUE(reports::reportUsage().contains("soldes-fournisseurs --to DATE [--zero] --out FICHIER"));
}
