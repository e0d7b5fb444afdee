// The receipt of a payment written by the report command and read back from its PDF.
#include "allocation_rules.h"
#include "command_run.h"
#include "payment_fixture.h"
#include "payment_receipt.h"
#include "outputs.h"
#include "readers.h"
#include "report_commands.h"
#include "test_database.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace payment_fixture;

namespace {

// Fixture with a fresh test database and a temporary directory that receives the PDF; SetUp builds
// payment 7 of client 1 with three instruments and three settled documents, then leaves the
// database closed.
struct ReceiptTest : ::testing::Test {
    TestDatabase base;
    QTemporaryDir dir;

    void SetUp() override
    {
        sales::registerReceiptCommand();
        db::Connection& c = base.connection();
        fill(c);
        // Payment 7 of client 1 dated 2026-02-01 for 100, which the receipt shows as its cash
        // line; with the cheque and transfer below the receipt total is 100 + 1250.5 + 30 =
        // 1380.5.
        addPayment(c, 7, 1, "2026-02-01", 100);
        exec(c, "insert into clientregdetail (nreglement, lg, piece, nature, motant, remise, compte, echeance, numeropiece, "
                "banque, titulaireducheque) values (7, 2, 'CHQ BIAT', 'Chèque', 1250.5, 2, 'BANQUE BIAT', '2026-03-15', "
                "'4471203', 'BIAT LAFAYETTE', 'ALPHA SARL')");
        exec(c, "insert into clientregdetail (nreglement, lg, piece, nature, motant, remise, compte, dtvirement) "
                "values (7, 3, 'VIR STB', 'Virement', 30, 0, 'BANQUE STB', '2026-02-03')");
        exec(c, "insert into clientregfact (nreglement, lg, nfacture, datele, total, imputation) "
                "values (7, 1, 1, '2026-01-10', 100, 100)");
        // Invoice 3 totals 30 but this payment settles only 12.5 of it, so the receipt must show
        // both amounts.
        exec(c, "insert into clientregfact (nreglement, lg, nfacture, datele, total, imputation) "
                "values (7, 2, 3, '2026-01-20', 30, 12.5)");
        exec(c, "insert into clientreencours (nreglement, lg, nencours, datele, total, imputation) "
                "values (7, 1, 2, '2026-01-04', 40, 40)");
        base.connection().close(); // the command opens the database on its own
    }

    // Returns the command's exit status and copies its error text into *err, so err must point to
    // a string.
    int run(const QStringList& args, QString* err)
    {
        const ProgramRun r = runReport(args);
        *err = r.err;
        return r.status;
    }
};

} // namespace

// Each instrument with its cheque's number, bank and drawer; the documents the payment settles and
// the amount in words.
TEST_F(ReceiptTest, TheReceiptPdfShowsThePaymentItsLinesAndTotals)
{
    const QString file = dir.filePath("recu.pdf");
    QString err;
    ASSERT_EQ(run({base.path(), "recu-reglement", "--reglement", "7", "--out", file}, &err), 0) << err.toStdString();
    // Pages are joined with a form feed and whitespace is collapsed, so each expected phrase
    // matches even where the PDF breaks lines; thousands keep a single space, as in 1 250.500.
    const QString text = pdfPages(file).join('\f').simplified();
    for (const char* expected : {"Reglement N° : 7", "Date : 01/02/2026", "Client: 1 ALPHA", "RUE UN", "TUNIS", "Piece",
                                 "Nature", "Montant", "Remise", "Compte", "Echeance", "Dt Virement",
                                 "CAISSE Espèce 100.000 0.000", "CHQ BIAT Chèque 1 250.500 2.000 BANQUE BIAT 15/03/2026",
                                 "VIR STB Virement 30.000 0.000 BANQUE STB", "03/02/2026", "Total Remise 2.000",
                                 "Total Reglement 1 380.500", "N° : 4471203 Banque : BIAT LAFAYETTE Tireur : ALPHA SARL",
                                 "Factures réglées Pièce Total Montant Réglé Facture N° 1 du 10/01/2026 100.000 100.000 "
                                 "Facture N° 3 du 20/01/2026 30.000 12.500 Encours N° 2 du 04/01/2026 40.000 40.000",
                                 "Arrêté le présent règlement à la somme de : Mille Trois Cent Quatre Vingt Dinar(s) 500 Millime(s)"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(ReceiptTest, AnUnknownPaymentIsSaidInFrenchAndNothingIsWritten)
{
    const QString file = dir.filePath("recu.pdf");
    QString err;
    // An unknown payment number gives status 1, a French message and no output file.
    EXPECT_EQ(run({base.path(), "recu-reglement", "--reglement", "99", "--out", file}, &err), 1);
    EXPECT_TRUE(err.contains(QString::fromUtf8("Le règlement n° 99 n'existe pas."))) << err.toStdString();
    EXPECT_FALSE(QFile::exists(file));
    // The same err is overwritten by this second run, which lacks the payment option entirely.
    EXPECT_EQ(run({base.path(), "recu-reglement", "--out", file}, &err), 1);
    EXPECT_TRUE(err.contains("--reglement est obligatoire")) << err.toStdString();
}

// A withholding certificate received prints under its full name.
TEST(ReceiptWithholding, TheCertificatePrintsAsRetenueALaSource)
{
    TestDatabase base;
    QTemporaryDir dir;
    db::Connection& c = base.connection();
    fill(c);
    // Here the payment itself is 97; the withholding line of 3 below brings the receipt total to
    // 97 + 3 = 100.
    addPayment(c, 7, 1, "2026-02-01", 97);
    exec(c, "insert into clientregdetail (nreglement, lg, piece, nature, motant, remise) "
            "values (7, 2, 'Facture N°1', 'Retenue', 3, 0)");
    const QString file = dir.filePath("recu.pdf");
    // The pages are built directly from the open connection and written without going through the
    // command.
    ASSERT_TRUE(reports::writePdf(sales::receiptPages(c, 7), file));
    const QString text = pdfPages(file).join('\f').simplified();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Retenue à la source"))) << text.toStdString();
    EXPECT_TRUE(text.contains("Total Reglement 100.000")) << text.toStdString();
}
