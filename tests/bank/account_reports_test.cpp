// The statement, the balances and the cheque reports written by talvo-admin as a user runs it, and
// read back with pdftotext.
#include "program_run.h"
#include "readers.h"
#include "test_database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets the demonstration database with the rows below added, plus a temporary directory
// that holds the report file and is removed with the fixture.
struct AccountReportTest : ::testing::Test {
    TestDatabase base{TestDatabase::Content::Demo};
    QTemporaryDir dir;

    void SetUp() override
    {
        // ATLAS opens at 18 540.250 on 1/1; the demonstration adds a 1 800.000 rent on 30/11.
        base.exec("insert into mvtdescomptes (num_mvt, datemvt, typemvt, libelle, montant, compte) "
                  "values (10, '2026-12-05', 'Débit', 'VERSEMENT ESPECES', 200, 'ATLAS')");
        // This movement, dated 2027, falls after every period asked for below, so no report may
        // show it.
        base.exec("insert into mvtdescomptes (num_mvt, datemvt, typemvt, libelle, montant, compte) "
                  "values (11, '2027-01-05', 'Crédit', 'APRES LA PERIODE', 99, 'ATLAS')");
        // Book 1 covers cheques 500 to 503 of ATLAS. The updates that follow find those cheques by
        // number, so the book is inserted first.
        base.exec("insert into carnetcheque (numero, compte, debut, fin) values (1, 'ATLAS', '500', '503')");
        // Cheque 501 falls due on 20/12 and cheque 502 on 10/12, so a report ordered by due date
        // lists 502 first. Cheque 503 is cancelled and must appear only in the cancelled report.
        base.exec("update cheques set etat = 'En Circulation', libelle = 'GARAGE NORD', montant = 1234.5, "
                  "echeance = '2026-12-20', banque = 'ATLAS LAC' where numerocheque = '501'");
        base.exec("update cheques set etat = 'En Circulation', libelle = 'IMPRIMERIE', montant = 80, "
                  "echeance = '2026-12-10', banque = 'ATLAS LAC' where numerocheque = '502'");
        base.exec("update cheques set etat = 'Annulé', libelle = 'ERREUR', montant = 5 where numerocheque = '503'");
        // A 700 bill of exchange paid to a supplier on 1/12 and due on 15/12. It appears both in
        // the statement and in the commitments.
        base.exec("insert into frsreg (nreglement, fournis, datele, identite) values (901, 1, '2026-12-01', 'FRS')");
        base.exec("insert into frsregdetail (nreglement, lg, nature, montant, numerocompte, echeance, numeropiece, piece) "
                  "values (901, 1, 'Effet', 700, 'ATLAS', '2026-12-15', 'EF-77', 'TRAITE FOURNISSEUR')");
        base.connection().close(); // the command opens the database on its own
    }

    struct Run {
        int rc;
        QString err;
        QString text; // the pdf's words, pages joined
    };
    Run report(const QStringList& args)
    {
        // The same file name is used on every run. Removing it first means a failed run cannot
        // leave an old report behind, and text stays empty when no file was written.
        const QString out = dir.filePath("etat.pdf");
        QFile::remove(out);
        const ProgramRun p = runAdmin(QStringList{"report", base.path()} + args + QStringList{"--out", out});
        Run r{p.status, p.err, {}};
        if (QFile::exists(out))
            r.text = pdfPages(out).join(' ').simplified();
        return r;
    }
};

} // namespace

TEST_F(AccountReportTest, TheStatementCarriesTheBalanceForwardAndRunsItThroughThePeriod)
{
    const Run r = report({"releve-compte", "--account", "ATLAS", "--from", "01/12/2026", "--to", "31/12/2026"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_TRUE(r.text.contains("Relevé de compte"));
    EXPECT_TRUE(r.text.contains("Compte: ATLAS BANQUE ATLAS LAC II")) << r.text.toStdString();
    EXPECT_TRUE(r.text.contains("Du : 01/12/2026 Au : 31/12/2026"));
    EXPECT_TRUE(r.text.contains("Report Solde : 18 051.750")) << r.text.toStdString();
    // The bill of exchange paid to the supplier on 1/12 leaves the account too, and so does the
    // client's cheque returned unpaid on 2/12.
    EXPECT_TRUE(r.text.contains("FRS 0.000 700.000 17 351.750")) << r.text.toStdString();
    EXPECT_TRUE(r.text.contains("02/12/2026 Impayé GARAGE BEN SALAH 0.000 300.000 17 051.750")) << r.text.toStdString();
    EXPECT_TRUE(r.text.contains("03/12/2026 Chèque CLINIQUE LES OLIVIERS 2 214.400 0.000 19 266.150")) << r.text.toStdString();
    EXPECT_TRUE(r.text.contains("05/12/2026 VERSEMENT ESPECES 200.000 0.000 19 466.150")) << r.text.toStdString();
    EXPECT_FALSE(r.text.contains("APRES LA PERIODE"));
    EXPECT_TRUE(r.text.contains("Page 1"));
}

TEST_F(AccountReportTest, TheBalancesSumEveryAccountAtTheDate)
{
    const Run r = report({"soldes-comptes", "--to", "31/12/2026"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_TRUE(r.text.contains("Soldes des Comptes"));
    EXPECT_TRUE(r.text.contains("Au : 31/12/2026"));
    // Credits 2 800 = 1 800 rent + 700 bill + 300 unpaid cheque. 22 266.150 − 2 800 = 19 466.150,
    // which is the statement's closing balance.
    EXPECT_TRUE(r.text.contains("ATLAS BANQUE ATLAS LAC II 22 266.150 2 800.000 19 466.150")) << r.text.toStdString();
    EXPECT_TRUE(r.text.contains("CAISSE CAISSE BUREAU 1 050.000 0.000 1 050.000")) << r.text.toStdString();
    // Totals over the two accounts: 22 266.150 + 1 050 = 23 316.150 debit, and 19 466.150 + 1 050
    // = 20 516.150 balance.
    EXPECT_TRUE(r.text.contains("Totaux 23 316.150 2 800.000 20 516.150")) << r.text.toStdString();
}

TEST_F(AccountReportTest, ChequeReportsListTheirChequesByDueDateOnLetterPaper)
{
    Run r = report({"cheques-circulation", "--account", "ATLAS"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_TRUE(r.text.contains("Chèques en Circulation"));
    EXPECT_TRUE(r.text.contains("Banque: ATLAS LAC Compte ATLAS")) << r.text.toStdString();
    const int imprimerie = r.text.indexOf("502 10/12/2026 IMPRIMERIE 80.000");
    const int garage = r.text.indexOf("501 20/12/2026 GARAGE NORD 1 234.500");
    // Both rows must be found, with the 10/12 cheque before the 20/12 one.
    EXPECT_TRUE(imprimerie >= 0 && garage > imprimerie) << r.text.toStdString();
    EXPECT_FALSE(r.text.contains("ERREUR"));
    // pdfinfo gives the page size in points, and 612 x 792 is US Letter.
    EXPECT_TRUE(runTool("pdfinfo", {dir.filePath("etat.pdf")}).contains("612 x 792"));

    // Every account's cheques in circulation, each with its account.
    r = report({"cheques-circulation-tous"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_TRUE(r.text.contains("502 10/12/2026 IMPRIMERIE 80.000 ATLAS")) << r.text.toStdString();
    EXPECT_TRUE(r.text.contains("501 20/12/2026 GARAGE NORD 1 234.500 ATLAS")) << r.text.toStdString();
    EXPECT_FALSE(r.text.contains("ERREUR"));

    r = report({"cheques-annules", "--account", "ATLAS"});
    // The cancelled report lists only cheque 503, so no cheque in circulation appears in it.
    EXPECT_TRUE(r.text.contains("503")) << r.text.toStdString();
    EXPECT_TRUE(r.text.contains("ERREUR 5.000"));
    EXPECT_FALSE(r.text.contains("GARAGE"));

    // Commitments: the cheques and the supplier's bill of exchange, by due date.
    r = report({"engagements-compte", "--account", "ATLAS", "--from", "01/12/2026", "--to", "31/12/2026"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_TRUE(r.text.contains("Engagements Compte"));
    const int a = r.text.indexOf("IMPRIMERIE"), b = r.text.indexOf("EF-77 15/12/2026 TRAITE FOURNISSEUR 700.000"),
              c = r.text.indexOf("GARAGE NORD");
    // The expected order follows the due dates: 10/12, then 15/12, then 20/12.
    EXPECT_TRUE(a >= 0 && b > a && c > b) << r.text.toStdString();
}

TEST_F(AccountReportTest, BadInputIsRefusedInFrenchWithStatusOne)
{
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"releve-compte", "--account", "NOPE", "--from", "01/12/2026", "--to", "31/12/2026"}, "compte inconnu : NOPE"},
        {{"releve-compte", "--account", "ATLAS", "--from", "32/12/2026", "--to", "31/12/2026"}, "date invalide"},
        {{"releve-compte", "--from", "01/12/2026", "--to", "31/12/2026"}, "--account est obligatoire"},
        {{"soldes-comptes"}, "--to est obligatoire"},
        {{"cheques-annules", "--account", "NOPE"}, "compte inconnu"},
    };
    // Every case must exit with status 1 and name the problem on its error output. It must also
    // leave no file, which report shows as empty text.
    for (const auto& c : cases) {
        const Run r = report(c.args);
        EXPECT_EQ(r.rc, 1) << c.message;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.text.isEmpty());
    }
}
