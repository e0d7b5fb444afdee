// The certificates and the periodic statement written by talvo-admin as a user runs it, and read
// back with pdftotext; the certificate's rate on a zero gross amount, on the laid-out page.
#include "db/statement.h"
#include "money/millimes.h"
#include "program_run.h"
#include "readers.h"
#include "test_database.h"
#include "withholding_certificate.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct WithholdingReportTest : ::testing::Test {
    TestDatabase base{TestDatabase::Content::Demo};
    QTemporaryDir dir;

    struct Run {
        int rc;
        QString err;
        QString text; // the pdf's words, pages joined
    };
    // talvo-admin NAME BASE ... for a document, talvo-admin report BASE NAME ... for a report.
    Run report(const QStringList& args)
    {
        // Because the connection is closed here, a test makes its database changes before it calls
        // report.
        base.connection().close(); // the command opens the database on its own
        const QString out = dir.filePath("etat.pdf");
        // An older pdf is removed first, so a refused run leaves no file and an empty text, which
        // the refused invoice certificate checks.
        QFile::remove(out);
        // {"certificat-retenue", "20"} becomes certificat-retenue BASE 20, while {"etat-retenues",
        // "--from", ...} becomes report BASE etat-retenues --from ...; the output path is always
        // added last.
        const bool document = args.first().startsWith("certificat");
        const QStringList words = document ? QStringList{args.first(), base.path()} + args.mid(1)
                                           : QStringList{"report", base.path()} + args;
        const ProgramRun p = runAdmin(words + QStringList{"--out", out});
        Run r{p.status, p.err, {}};
        // The text is read only when the command wrote the file. simplified() turns line breaks
        // and runs of spaces into single spaces, so a phrase such as "Totaux 1 000.000 15.000
        // 985.000" matches across the page's layout.
        if (QFile::exists(out))
            r.text = pdfPages(out).join(' ').normalized(QString::NormalizationForm_KC).simplified(); // "ﬁ" as "fi"
        return r;
    }
};

} // namespace

TEST_F(WithholdingReportTest, ARegisterCertificateOfOneThousandAtOneAndAHalfPercent)
{
    // Entry 20 has a gross amount of 1000, a rate of 1.5 and 15 withheld, so its line shows a net
    // of 985. The beneficiary is BUROTEC from this row, and the payer is the demonstration
    // company.
    base.exec("insert into retenuealasource (numero, code, typeidentifiant, identifiant, nombeneficiare, adresse, "
              "montantbrut, taux, montantretenue, dateretenue, libelleretenue) values (20, 1, '1', '0456123BAM000', "
              "'BUROTEC', 'AVENUE DE CARTHAGE 58', 1000, 1.5, 15, '2026-12-03', 'Retenue sur acquisitions')");
    const Run r = report({"certificat-retenue", "20"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    // Amounts print with three decimals and a space between thousands, and the rate with two
    // decimals. The withholding date 2026-12-03 is printed as 03/12/2026.
    for (const char* words : {"République Tunisiènne", "Ministère des Finances", "Certificat de Retenue à la Source",
                              "Nom ou Raison Sociale : NOUR CONSEIL & SERVICES", "Identification Fiscale : 1523846KAM000",
                              "Retenue sur acquisitions 1 000.000 1.50 15.000 985.000",
                              "Totaux 1 000.000 15.000 985.000", "Raison Sociale : BUROTEC",
                              "Identification Fiscale : 0456123BAM000", "Fait à ..................., le 03/12/2026",
                              "Cachet & Signature de l'Organisme Payeur", "Cachet & Signature du bénéficiaire"})
        EXPECT_TRUE(r.text.contains(QString::fromUtf8(words))) << words << "\n" << r.text.toStdString();

    // An entry number the register lacks ends with status 1 and a message naming it.
    const Run unknown = report({"certificat-retenue", "99"});
    EXPECT_EQ(unknown.rc, 1);
    EXPECT_TRUE(unknown.err.contains("retenue inconnue : 99")) << unknown.err.toStdString();
}

// The invoice's base and withholding, the company's standard text, no rate and no date; the client
// withholds, so it is the payer and the company the beneficiary. An invoice without withholding
// has no certificate.
TEST_F(WithholdingReportTest, AnInvoiceCertificatePrintsItsBaseAndWithholding)
{
    // The first demonstration invoice with a positive withholding is used. Its client must be
    // printed as the payer.
    db::Statement q(base.connection(), "select first 1 nfacture, identite, baseretenue, mtretenue from clifacture "
                                       "where mtretenue > 0 order by nfacture");
    q.open();
    ASSERT_TRUE(q.next()) << "the demonstration has invoices with withholding";
    const int invoice = q.value(0).toInt();
    const QString client = q.value(1).toString();
    const double base_ = q.value(2).toDouble(), withheld = q.value(3).toDouble();
    q.closeCursor();
    // As the reader shows it: a space between thousands.
    const auto amount = [](double v) { return money::Millimes::fromAmount(v).format().replace(QChar(0x00A0), u' '); };
    // coalesce makes a null withholding count as zero, like an explicit 0.
    db::Statement none(base.connection(), "select first 1 nfacture from clifacture where coalesce(mtretenue, 0) = 0");
    none.open();
    ASSERT_TRUE(none.next());
    const int without = none.value(0).toInt();
    none.closeCursor();

    const Run r = report({"certificat-facture", QString::number(invoice)});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_TRUE(r.text.contains("Certificat de Retenue à la Source"));
    EXPECT_TRUE(r.text.contains("Retenue à la source sur")) << r.text.toStdString();
    // The payer block comes before the beneficiary block. Comparing positions places each name and
    // tax number in its block.
    const qsizetype payer = r.text.indexOf("Organisme Payeur"), beneficiary = r.text.indexOf("Bénéficiaire");
    ASSERT_GE(payer, 0);
    ASSERT_GT(beneficiary, payer);
    const qsizetype payerName = r.text.indexOf("Nom ou Raison Sociale : " + client);
    EXPECT_TRUE(payerName > payer && payerName < beneficiary) << r.text.toStdString();
    EXPECT_GT(r.text.indexOf("Raison Sociale : NOUR CONSEIL & SERVICES"), beneficiary) << r.text.toStdString();
    EXPECT_GT(r.text.indexOf("Identification Fiscale : 1523846KAM000"), beneficiary) << r.text.toStdString();
    // The net is base minus withholding. The expected amounts are formatted the same way as the
    // reader's text.
    EXPECT_TRUE(r.text.contains(QStringLiteral("Totaux %1 %2 %3").arg(amount(base_), amount(withheld), amount(base_ - withheld))))
        << r.text.toStdString();
    // With no date, "le" is followed directly by the next words, "Cachet".
    EXPECT_TRUE(r.text.contains("Fait à ..................., le Cachet")) << "no date";

    const Run refused = report({"certificat-facture", QString::number(without)});
    EXPECT_EQ(refused.rc, 1);
    EXPECT_TRUE(refused.err.contains("Cette facture n'a pas de retenue à la source.")) << refused.err.toStdString();
    // The refused run wrote no pdf, and report had already removed the previous one.
    EXPECT_FALSE(QFile::exists(dir.filePath("etat.pdf")));
}

TEST_F(WithholdingReportTest, ThePeriodicStatementListsOnlyInvoicesWithAPositiveWithholding)
{
    // The latest invoice without withholding is moved into the period, so the statement has at
    // least one invoice to leave out.
    base.exec("update clifacture set datele = '2026-11-02' where nfacture = (select max(nfacture) from clifacture "
              "where mtretenue = 0)");
    QStringList withholding, without;
    db::Statement q(base.connection(), "select nfacture, mtretenue, identite from clifacture "
                                       "where datele between '2026-10-01' and '2026-12-31' order by nfacture");
    q.open();
    while (q.next())
        (q.value(1).toDouble() > 0 ? withholding : without) << q.value(2).toString();
    q.closeCursor();
    ASSERT_FALSE(withholding.isEmpty());
    ASSERT_FALSE(without.isEmpty());

    const Run r = report({"etat-retenues", "--from", "01/10/2026", "--to", "31/12/2026"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_TRUE(r.text.contains("Etat des retenues à la Source"));
    EXPECT_TRUE(r.text.contains("Du : 01/10/2026 Au : 31/12/2026"));
    for (const char* caption : {"N°", "Date", "Client", "Identité", "Total TTC", "Base Retenue", "Retenue", "Net à Payer", "Totaux"})
        EXPECT_TRUE(r.text.contains(QString::fromUtf8(caption))) << caption;
    for (const QString& name : withholding)
        EXPECT_TRUE(r.text.contains(name)) << name.toStdString();
    for (const QString& name : without) {
        // A client with invoices of both kinds must appear anyway, so only clients found only
        // among invoices without withholding are checked to be absent.
        if (!withholding.contains(name)) {
            EXPECT_FALSE(r.text.contains(name)) << name.toStdString();
        }
    }
}

TEST(CertificateRate, AZeroGrossAmountPrintsNoRate)
{
    // 15 is 1.5 percent of 1000. With a gross of 0 the rate has no value rather than a quotient.
    EXPECT_DOUBLE_EQ(*withholding::certificateRate(1000, 15), 1.5);
    EXPECT_FALSE(withholding::certificateRate(0, 15).has_value());
    withholding::CertificateData d;
    d.withheld = 15;
    d.rate = withholding::certificateRate(0, 15);
    // The certificate is laid out into a page model without being written, so its number items can
    // be read one by one.
    const reports::PageModel pages = withholding::certificatePages(d);
    ASSERT_EQ(pages.pageCount(), 1);
    QStringList numbers;
    // Number items are collected in band order across the single page.
    for (const reports::PageBand& band : pages.pages.front().bands)
        for (const reports::PageItem& item : band.items)
            if (item.isNumber)
                numbers << pages.text(item);
    // Gross, withheld and net on the line and on the totals; no rate between them.
    EXPECT_EQ(numbers, QStringList({"0.000", "15.000", "-15.000", "0.000", "15.000", "-15.000"}));
}
