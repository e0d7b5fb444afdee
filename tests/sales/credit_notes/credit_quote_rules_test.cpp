// The rules of credit notes and quotes over the demonstration database: numbering and what a line
// carries, copying invoice lines into a credit note, and turning a quote into an invoice.
#include "avoir_print.h"
#include "avoir_rules.h"
#include "dataservice.h"
#include "quote_invoicing.h"
#include "screen_fixture.h"

#include "db/dataset.h"
#include "db/error.h"

#include <QDate>
#include <QRegularExpression>

namespace {

struct CreditQuoteRulesTest : ScreenTest {
    QVariant stored(const QString& sql) { return scalar(sql); }
    // The selection of the client's invoices, as the credit note's "Selection Fre" lists them.
    std::unique_ptr<db::Dataset> invoicesOf(int client)
    {
        auto rows = module.ownDataset("ifacture");
        rows->setSql(invoiceSelectionSql());
        rows->setParam("client", client);
        rows->open();
        return rows;
    }
    // A new credit note of the client, stored, with its lines open and empty.
    db::Dataset& newCreditNote(int client, int exonore)
    {
        db::Dataset& notes = ds("ifactureavoir");
        notes.open();
        notes.append();
        notes.setValue("CLIENT", client);
        notes.setValue("EXONORE", exonore);
        notes.post();
        db::Dataset& lines = ds("Ifactureavoirdetail");
        lines.close();
        lines.setParam(0, notes.value("NFACTURE"));
        lines.open();
        return lines;
    }
};

} // namespace

// Each kind has its own sequence: the first credit note and the first quote are 1 although seven
// invoices exist; a new header starts as the invoices do.
TEST_F(CreditQuoteRulesTest, TheFirstCreditNoteAndTheFirstQuoteAreNumberOne)
{
    for (const char* table : {"cliavoir", "clientdevis"}) {
        base.exec(QStringLiteral("delete from %1").arg(table));
        db::Dataset& headers = ds(QString::fromLatin1(table) == "cliavoir" ? "ifactureavoir" : "idevisclient");
        headers.open();
        headers.append();
        EXPECT_EQ(headers.field("NFACTURE").asInteger(), 1) << table;
        EXPECT_EQ(headers.field("NTYPE").asInteger(), 1) << table;
        EXPECT_EQ(headers.field("DATELE").asDate(), QDate::currentDate()) << table;
        EXPECT_DOUBLE_EQ(headers.field("TIMBRE").asDouble(), QString::fromLatin1(table) == "cliavoir" ? 0.0 : 1.0)
            << table << ": a credit note takes no stamp duty";
        headers.post();
        for (const char* column : {"REMISE", "HTAXE", "TVA", "TVAREEL"})
            EXPECT_EQ(stored(QStringLiteral("select %1 from %2 where nfacture = 1").arg(column, table)), QVariant(0.0))
                << table << " " << column;
        headers.append();
        EXPECT_EQ(headers.field("NFACTURE").asInteger(), 2) << table;
        headers.cancel();
    }
    EXPECT_EQ(stored("select count(*) from clifacture").toInt(), 7);
}

// Lines are numbered 1, 2, 3 within the quote and carry its month, year and client; a line typed
// without rates holds 0, and its real rate is its rate.
TEST_F(CreditQuoteRulesTest, QuoteLinesAreNumberedAndCarryTheQuotesMonthAndClient)
{
    db::Dataset& quotes = ds("idevisclient");
    quotes.open();
    quotes.append();
    quotes.setValue("DATELE", QDate(2026, 3, 17));
    quotes.setValue("CLIENT", 4);
    quotes.post();
    const int quote = quotes.field("NFACTURE").asInteger();
    EXPECT_EQ(quote, 3);
    db::Dataset& lines = ds("idevisclientdetail");
    lines.setParam(0, quote);
    lines.open();
    for (double tva : {19.0, 7.0, 0.0}) {
        lines.append();
        lines.setValue("ARTICLE", "X");
        lines.setValue("QUANTITE", 2);
        lines.setValue("PRIX", 100);
        if (tva > 0)
            lines.setValue("TVA", tva);
        lines.post();
    }
    const auto rows = [&](const char* column) {
        QStringList out;
        db::Dataset read(module.connection(), "check");
        read.setSql(QStringLiteral("select %1 from clidevisdetail where nfacture = %2 order by lg").arg(column).arg(quote));
        read.open();
        for (read.first(); !read.eof(); read.next())
            out << read.field(0).asString();
        return out.join(',');
    };
    EXPECT_EQ(rows("lg"), "1,2,3");
    EXPECT_EQ(rows("mois"), "3,3,3");
    EXPECT_EQ(rows("annee"), "2026,2026,2026");
    EXPECT_EQ(rows("client"), "4,4,4");
    EXPECT_EQ(rows("tva"), "19,7,0");
    EXPECT_EQ(rows("tvareel"), "19,7,0");
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("select total from clientdevis where nfacture = %1").arg(quote)).toDouble(),
                     600.0 + 38.0 + 14.0 + 1.0);
}

TEST_F(CreditQuoteRulesTest, ACopiedLineTakesTheServiceLabelOrThePlainDesignation)
{
    const struct {
        const char* libelle;
        const char* designation;
        int size;
        const char* expected;
    } cases[] = {
        {"Transport Tunis - Sfax", "<html><body><p>Long text</p></body></html>", 100, "Transport Tunis - Sfax"},
        {"", "<html><body><p><b>Audit</b> des achats</p><p>et des ventes</p></body></html>", 100,
         "Audit des achats et des ventes"},
        {"  ", "Plain text", 100, "Plain text"},
        {"", "Abcdefghij klm", 10, "Abcdefghij"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(copiedDesignation(c.libelle, c.designation, c.size), c.expected) << c.designation;
}

// Two marked invoices of the client give their lines in date order, with their designations, and
// lose their marks; with none marked, the invoice under the cursor is copied.
TEST_F(CreditQuoteRulesTest, CopyingTheMarkedInvoicesGivesTheirLinesAndClearsTheMarks)
{
    base.exec("update clifacture set selection = 'O' where nfacture in (1, 5)");
    db::Dataset& lines = newCreditNote(1, 0);
    auto invoices = invoicesOf(1);
    EXPECT_EQ(copyInvoiceLines(lines, *invoices, {}), 3);
    const QString note = lines.value("NFACTURE").toString();
    db::Dataset read(module.connection(), "check");
    read.setSql("select article, designation, quantite, prix, tva, tvareel, mois, annee, client from cliavoirdetail "
                "where nfacture = " + note + " order by lg");
    read.open();
    const char* const expected[][2] = {{"TENUE-COMPTA", "Tenue de la comptabilité mensuelle : saisie, lettrage et "
                                                         "rapprochements bancaires."},
                                       {"DECL-FISC", "Préparation et dépôt des déclarations fiscales mensuelles (TVA, "
                                                     "retenues à la source, TFP, FOPROLOS)."},
                                       {"AUDIT-INT", "Mission d'audit interne des procédures d'achats et de ventes "
                                                     "(par jour-homme)."}};
    read.first();
    for (const auto& [article, designation] : expected) {
        ASSERT_FALSE(read.eof());
        EXPECT_EQ(read.field("ARTICLE").asString(), article);
        EXPECT_EQ(read.field("DESIGNATION").asString(), QString(designation).left(100)) << article;
        EXPECT_DOUBLE_EQ(read.field("TVA").asDouble(), 19.0);
        EXPECT_DOUBLE_EQ(read.field("TVAREEL").asDouble(), 19.0);
        EXPECT_EQ(read.field("MOIS").asInteger(), QDate::currentDate().month()) << "the credit note's month";
        EXPECT_EQ(read.field("CLIENT").asInteger(), 1);
        read.next();
    }
    EXPECT_EQ(stored("select count(*) from clifacture where selection = 'O'").toInt(), 0) << "the marks are used";
    // The credit note remembers the invoices it corrects, and its print names them.
    EXPECT_TRUE(QRegularExpression("^Avoir sur facture\\(s\\) N° 1 du \\d\\d/\\d\\d/\\d{4}, N° 5 du \\d\\d/\\d\\d/\\d{4}$")
                    .match(sales::correctedInvoices(module.connection(), note.toInt()))
                    .hasMatch())
        << sales::correctedInvoices(module.connection(), note.toInt()).toStdString();
    EXPECT_DOUBLE_EQ(stored("select htaxe from cliavoir where nfacture = " + note).toDouble(), 850.0 + 250.0 + 2400.0);

    // Nothing marked: the current invoice alone.
    db::Dataset& second = newCreditNote(1, 0);
    invoices = invoicesOf(1);
    ASSERT_TRUE(invoices->locate("NFACTURE", 5));
    EXPECT_EQ(copyInvoiceLines(second, *invoices, {}), 1);
    EXPECT_EQ(second.field("ARTICLE").asString(), "AUDIT-INT");
}

// An exempt credit note copies an invoice's lines at TVA 0, keeping their rate as the real one.
TEST_F(CreditQuoteRulesTest, AnExemptCreditNoteCopiesTheLinesWithoutVatButWithTheirRealRate)
{
    db::Dataset& lines = newCreditNote(1, 1);
    auto invoices = invoicesOf(1);
    ASSERT_TRUE(invoices->locate("NFACTURE", 5)); // AUDIT-INT 4 x 600.000 at 19 %
    EXPECT_EQ(copyInvoiceLines(lines, *invoices, {true, false}), 1);
    const QString note = lines.value("NFACTURE").toString();
    EXPECT_DOUBLE_EQ(stored("select tva from cliavoir where nfacture = " + note).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(stored("select tvareel from cliavoir where nfacture = " + note).toDouble(), 456.0);
}

// The invoice made from a quote has the quote's totals to the millime and the client's invoice
// particulars; the quote records it; a second invoicing makes a second invoice.
TEST_F(CreditQuoteRulesTest, InvoicingAQuoteGivesAnInvoiceWithTheQuotesTotals)
{
    db::Dataset& quotes = ds("idevisclient");
    quotes.open();
    for (int quote : {1, 2}) {
        ASSERT_TRUE(quotes.locate("NFACTURE", quote));
        EXPECT_TRUE(quoteInvoice(quotes).isNull());
        const int invoice = invoiceQuote(module, quotes);
        EXPECT_EQ(invoice, 7 + quote);
        EXPECT_EQ(quoteInvoice(quotes).toInt(), invoice);
        EXPECT_EQ(stored(QStringLiteral("select numfacture from clientdevis where nfacture = %1").arg(quote)).toInt(), invoice);
        for (const char* column : {"HTAXE", "TVA", "REMISE", "TIMBRE", "TOTAL"})
            EXPECT_DOUBLE_EQ(stored(QStringLiteral("select %1 from clifacture where nfacture = %2").arg(column).arg(invoice)).toDouble(),
                             stored(QStringLiteral("select %1 from clientdevis where nfacture = %2").arg(column).arg(quote)).toDouble())
                << quote << " " << column;
        EXPECT_EQ(stored(QStringLiteral("select count(*) from clifacturedetail where nfacture = %1").arg(invoice)).toInt(), 2);
    }
    // Quote 2's client withholds: the services' rates, 3 % and 1 %.
    EXPECT_DOUBLE_EQ(stored("select sum(retenue) from clifacturedetail where nfacture = 9").toDouble(), 4.0);
    EXPECT_EQ(stored("select retenueon from clifacture where nfacture = 9").toString(), "1");
    EXPECT_EQ(stored("select devise from clifacture where nfacture = 9").toString().trimmed(), "TND");
    EXPECT_EQ(stored("select adresse1 from clifacture where nfacture = 9").toString(),
              "CITE ENNASR II, IMMEUBLE YASMINE\nARIANA  2037");

    ASSERT_TRUE(quotes.locate("NFACTURE", 1));
    EXPECT_EQ(invoiceQuote(module, quotes), 10) << "asked again, a second invoice";
    EXPECT_EQ(stored("select numfacture from clientdevis where nfacture = 1").toInt(), 10);
}

// An exempt client's invoice takes the lines at TVA 0 with their real rates; a client without
// withholding gets no withholding rate.
TEST_F(CreditQuoteRulesTest, TheInvoicesOwnExemptionAndWithholdingApplyToTheQuotesLines)
{
    base.exec("update clientdevis set client = 2 where nfacture = 1"); // SFAX OLIVE EXPORT, exempt
    base.exec("update client set retenue = '0' where client = 2");
    db::Dataset& quotes = ds("idevisclient");
    quotes.open();
    ASSERT_TRUE(quotes.locate("NFACTURE", 1));
    const int invoice = invoiceQuote(module, quotes);
    const QString where = QStringLiteral(" from clifacture where nfacture = %1").arg(invoice);
    EXPECT_DOUBLE_EQ(stored("select tva" + where).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(stored("select tvareel" + where).toDouble(), 226.575); // 89.775 + 136.800
    EXPECT_DOUBLE_EQ(stored("select htaxe" + where).toDouble(), 2002.5);
    EXPECT_DOUBLE_EQ(stored("select mtretenue" + where).toDouble(), 0.0);
    EXPECT_EQ(stored("select devise" + where).toString().trimmed(), "EUR");
}

// Copying is all or nothing: the third line refused by the database takes the two copied before it
// away, and the invoices keep their marks.
TEST_F(CreditQuoteRulesTest, ACopyRefusedHalfwayKeepsNothing)
{
    base.exec("alter table cliavoirdetail add constraint test_refuses_audit check (article <> 'AUDIT-INT')");
    base.exec("update clifacture set selection = 'O' where nfacture in (1, 5)"); // three lines, AUDIT-INT last
    db::Dataset& lines = newCreditNote(1, 0);
    const QString note = lines.param(0).toString();
    auto invoices = invoicesOf(1);
    EXPECT_THROW(copyInvoiceLines(lines, *invoices, {}), db::Error);
    EXPECT_EQ(stored("select count(*) from cliavoirdetail where nfacture = " + note).toInt(), 0);
    EXPECT_DOUBLE_EQ(stored("select htaxe from cliavoir where nfacture = " + note).toDouble(), 0.0);
    EXPECT_EQ(stored("select count(*) from clifacture where selection = 'O'").toInt(), 2) << "the marks stay";
    EXPECT_EQ(lines.rowCount(), 0);
    EXPECT_EQ(lines.state(), db::Dataset::State::Browse);
}

// A quote whose client no longer exists is refused by the rule, with the quote to correct named,
// and no invoice is made.
TEST_F(CreditQuoteRulesTest, AQuoteWithoutItsClientIsRefused)
{
    base.exec("update clientdevis set client = 999 where nfacture = 1");
    const QVariant invoices = stored("select count(*) from clifacture");
    db::Dataset& quotes = ds("idevisclient");
    quotes.open();
    ASSERT_TRUE(quotes.locate("NFACTURE", 1));
    try {
        invoiceQuote(module, quotes);
        ADD_FAILURE() << "invoiced";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::RuleRefused) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("N° 1")) << e.message().toStdString();
    }
    EXPECT_EQ(stored("select count(*) from clifacture"), invoices);
}
