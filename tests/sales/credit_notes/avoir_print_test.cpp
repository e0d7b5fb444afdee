// The printed credit note and quote: every demonstration document written by talvo-admin and read
// back with pdftotext, the VAT broken down by rate, an exempt client's suspended VAT, and the
// words of the client's currency, which the data module forgets after the print.
#include "avoir_print.h"
#include "avoir_screens.h"
#include "dataservice.h"
#include "format/mask.h"
#include "program_run.h"
#include "quote_kind.h"
#include "readers.h"
#include "screen_fixture.h"
#include "unit_words.h"

#include "db/dataset.h"
#include "page_model.h"

#include "outputs.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

struct AvoirPrintTest : ScreenTest {
    QTemporaryDir dir;

    // What pdftotext reads, blanks run together.
    static QString text(const QString& pdf) { return pdfPages(pdf).join(' ').simplified(); }
    QString words(double amount, const QString& devise)
    {
        return frame::amountInWords(amount, frame::unitWordsOf(module.connection(), devise)).simplified();
    }
    // The command opens the database on its own: this process lets go of it first.
    int admin(const QStringList& args, QString* err)
    {
        base.connection().close();
        module.connection().close();
        const ProgramRun p = runAdmin(args);
        *err = p.err;
        return p.status;
    }
};

} // namespace

TEST_F(AvoirPrintTest, EveryDemonstrationDocumentPrintsItsNumberTotalAndWordsFromTheCommandLine)
{
    const struct {
        const char* command;
        int number;
        const char* caption;
        double total;
        const char* devise;
        const char* wordsCaption;
    } documents[] = {
        {"credit-note", 1, "Avoir N° : 1", 297.5, "TND", "Arrêté le Présent Avoir à la somme de:"},
        {"credit-note", 2, "Avoir N° : 2", 800.0, "EUR", "Arrêté le Présent Avoir à la somme de:"},
        {"quote", 1, "Facture Proforma N° : 1", 2230.075, "TND", "Arrêtée la Présente Facture Proforma à la somme de:"},
        {"quote", 2, "Facture Proforma N° : 2", 8048.76, "TND", "Arrêtée la Présente Facture Proforma à la somme de:"},
    };
    const QString database = base.path();
    QStringList expectedWords;
    for (const auto& d : documents)
        expectedWords << words(d.total, d.devise);
    for (const auto& d : documents) {
        const QString expected = expectedWords.takeFirst();
        const QString file = dir.filePath(QStringLiteral("%1-%2.pdf").arg(d.command).arg(d.number));
        QString err;
        ASSERT_EQ(admin({d.command, database, QString::number(d.number), "--out", file}, &err), 0) << err.toStdString();
        const QString printed = text(file);
        EXPECT_TRUE(printed.contains(d.caption)) << d.command << d.number << printed.toStdString();
        // As the reader shows it: a space between thousands.
        EXPECT_TRUE(printed.contains("TOTAL TTC " + format::formatMask(d.total, "#,##0.000").replace(format::thousands, u' ')))
            << d.command << d.number << printed.toStdString();
        EXPECT_TRUE(printed.contains(QString::fromUtf8(d.wordsCaption))) << d.command << d.number;
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();
    }
    QString err;
    EXPECT_EQ(admin({"quote", database, "9", "--out", dir.filePath("x.pdf")}, &err), 1);
    EXPECT_TRUE(err.contains("devis inconnu : 9")) << err.toStdString();
    EXPECT_EQ(admin({"credit-note", database, "9", "--out", dir.filePath("x.pdf")}, &err), 1);
    EXPECT_TRUE(err.contains("avoir inconnu : 9")) << err.toStdString();
}

// A rate whose lines' amounts sum to 0 gives no breakdown line, and the document still prints.
TEST_F(AvoirPrintTest, ARateWhoseBaseSumsToZeroPrintsNoBreakdownLine)
{
    base.exec("insert into cliavoirdetail (nfacture, lg, article, designation, quantite, prix, remise, tva, tvareel) "
              "values (1, 2, 'FORMATION', 'Formation', 1, 450, 0, 7, 7)");
    base.exec("insert into cliavoirdetail (nfacture, lg, article, designation, quantite, prix, remise, tva, tvareel) "
              "values (1, 3, 'FORMATION', 'Formation annulée', -1, 450, 0, 7, 7)");
    base.exec("insert into cliavoirdetail (nfacture, lg, article, designation, quantite, prix, remise, tva, tvareel) "
              "values (1, 4, 'BILAN', 'Bilan', 2, 100, 0, 13, 13)");
    const std::vector<sales::VatRate> rates = sales::vatBreakdown(module.connection(), sales::creditNotePrint(), 1);
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_DOUBLE_EQ(rates[0].rate, 13.0);
    EXPECT_DOUBLE_EQ(rates[0].base, 200.0);
    EXPECT_DOUBLE_EQ(rates[0].vat, 26.0);
    EXPECT_DOUBLE_EQ(rates[1].rate, 19.0);
    EXPECT_DOUBLE_EQ(rates[1].base, 250.0);
    EXPECT_DOUBLE_EQ(rates[1].vat, 47.5);

    const QString file = dir.filePath("avoir1.pdf");
    QString err;
    ASSERT_EQ(admin({"credit-note", base.path(), "1", "--out", file}, &err), 0) << err.toStdString();
    const QStringList lines = pdfPages(file).join('\n').split('\n');
    // The breakdown starts its lines; the totals block may share them on the right.
    static const QRegularExpression rateLine("^\\s*(\\d[\\d ]*\\.\\d{3}\\s+\\d+\\.\\d{2}\\s+\\d[\\d ]*\\.\\d{3})(\\s{2,}|$)");
    QStringList breakdown;
    for (const QString& l : lines)
        if (const auto m = rateLine.match(l); m.hasMatch())
            breakdown << m.captured(1).simplified();
    EXPECT_EQ(breakdown, QStringList({"200.000 13.00 26.000", "250.000 19.00 47.500"})) << lines.join('\n').toStdString();
}

// An exempt client's credit note: "TVA en Suspension" with the VAT at the services' rates, no
// fiscal number, the words in the client's currency.
TEST_F(AvoirPrintTest, AnExemptCreditNotePrintsTheSuspendedVatInTheClientsCurrency)
{
    reports::PageModel printed;
    sales::setInvoiceSink([&](const reports::PageModel& pages, sales::InvoiceOutput) { printed = pages; });
    EXPECT_TRUE(printSalesDocument(creditNoteKind(), 2, sales::InvoiceOutput::Preview, nullptr));
    sales::setInvoiceSink({});

    const QString file = dir.filePath("avoir2.pdf");
    QString why;
    ASSERT_TRUE(reports::writePdf(printed, file, &why)) << why.toStdString();
    const QString page = text(file);
    EXPECT_TRUE(page.contains("TVA en Suspension 98.000")) << page.toStdString(); // 66.500 + 31.500
    EXPECT_FALSE(page.contains("TOTAL TVA")) << page.toStdString();
    EXPECT_FALSE(page.contains("1125478FAM000")) << "an exempt client's fiscal number is not printed";
    EXPECT_TRUE(page.contains(words(800.0, "EUR"))) << page.toStdString();
    EXPECT_TRUE(page.contains("EUROS")) << page.toStdString();
}
