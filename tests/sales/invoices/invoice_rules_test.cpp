// The rules of a client invoice over a real database: numbering and defaults of ifacture, the
// client's particulars and stamp duty, the address block, and what an update never writes.
#include "invoice_rules.h"
#include "screen_fixture.h"

#include "db/dataset.h"
#include "db/error.h"

#include <QDate>

namespace {

// The fixture opens the invoice and client datasets before each test; stored reads a column
// straight from clifacture, so checks see what a post wrote rather than the dataset's buffer.
struct InvoiceRulesTest : ScreenTest {
    db::Dataset& invoices = ds("ifacture");
    db::Dataset& clients = ds("iclient");

    void SetUp() override
    {
        invoices.open();
        clients.open();
    }
    QVariant stored(const char* column, int invoice)
    {
        // For example, stored("HTAXE", 3) runs "select HTAXE from clifacture where nfacture = 3".
        return scalar(QStringLiteral("select %1 from clifacture where nfacture = %2").arg(column).arg(invoice));
    }
    PickedRow client(int code)
    {
        // The locate is only an EXPECT, so a missing code lets the test go on with whatever client
        // row is current.
        EXPECT_TRUE(clients.locate("CLIENT", code));
        return pickedRow(clients, "CLIENT", "IDENTITE");
    }
};

} // namespace

TEST_F(InvoiceRulesTest, NumbersStartAtOneAndADeletedHighestNumberIsIssuedAgain)
{
    // Emptying the table and reopening the dataset lets numbering start from no stored invoice, so
    // the first append gets 1.
    base.exec("delete from clifacture");
    invoices.reopen();
    invoices.append();
    EXPECT_EQ(invoices.field("NFACTURE").asInteger(), 1);
    EXPECT_EQ(invoices.field("NTYPE").asInteger(), 1);
    EXPECT_EQ(invoices.field("DATELE").asDate(), QDate::currentDate());
    EXPECT_DOUBLE_EQ(invoices.field("TIMBRE").asDouble(), 1.0) << "the company's stamp duty";
    invoices.post();
    // Each listed amount must be stored as 0 after the post, not left null.
    for (const char* column : {"REMISE", "HTAXE", "TVA", "REGLE", "TVAREEL", "BASERETENUE", "MTRETENUE", "PRIMES",
                               "TAXE", "FRAISQUITTANCE"}) {
        EXPECT_FALSE(stored(column, 1).isNull()) << column;
        EXPECT_EQ(stored(column, 1).toDouble(), 0.0) << column;
    }
    invoices.append();
    EXPECT_EQ(invoices.field("NFACTURE").asInteger(), 2);
    invoices.post();
    // This removes invoice 2, the highest; the next append is numbered 2 again.
    invoices.remove();
    invoices.append();
    EXPECT_EQ(invoices.field("NFACTURE").asInteger(), 2) << "the deleted highest number comes back";
    // Cancelling leaves the table with invoice 1 only.
    invoices.cancel();
}

TEST_F(InvoiceRulesTest, TheClientGivesItsParticularsAndAnExemptClientNoStampDuty)
{
    // One client code with the stamp duty, withholding flag and exemption flag expected once that
    // client is applied.
    struct Case {
        int client;
        double timbre;
        const char* retenueOn;
        int exonore;
    };
    // Client 8 gives no stamp duty and no withholding; clients 1 and 2 give 1.0 and withholding
    // "1", and only client 2 is marked exempt.
    for (const Case c : {Case{8, 0.0, "0", 0}, Case{1, 1.0, "1", 0}, Case{2, 1.0, "1", 1}}) {
        invoices.append();
        applyInvoiceClient(invoices, client(c.client));
        EXPECT_EQ(invoices.field("CLIENT").asInteger(), c.client);
        EXPECT_EQ(invoices.field("IDENTITE").asString(), clients.field("IDENTITE").asString());
        EXPECT_EQ(invoices.field("MFISCAL").asString(), clients.field("MFISCAL").asString());
        EXPECT_EQ(invoices.field("DEVISE").asString().trimmed(), clients.field("DEVISE").asString().trimmed());
        EXPECT_DOUBLE_EQ(invoices.field("TIMBRE").asDouble(), c.timbre) << c.client;
        EXPECT_EQ(invoices.field("RETENUEON").asString(), c.retenueOn) << c.client;
        EXPECT_EQ(invoices.field("EXONORE").asInteger(), c.exonore) << c.client;
        // Each append is cancelled, so the loop stores nothing.
        invoices.cancel();
    }
}

// The block is the client's address unless the user edited it for the same client.
TEST_F(InvoiceRulesTest, TheAddressBlockFollowsAChangedClientAndKeepsEditsForTheSameOne)
{
    ASSERT_TRUE(invoices.locate("NFACTURE", 1)); // LABORATOIRES YASMINE
    invoices.edit();
    invoices.setValue("ADRESSE1", "A L'ATTENTION DU DIRECTEUR\nTUNIS");

    // The second argument of rebuildAddressBlock is the client the block was built for; here it is
    // 1, the invoice's client, so the edited block stays.
    applyInvoiceClient(invoices, client(1), false);
    rebuildAddressBlock(invoices, 1);
    EXPECT_EQ(invoices.field("ADRESSE1").asString(), "A L'ATTENTION DU DIRECTEUR\nTUNIS") << "same client: kept";

    // Client 3 replaces client 1, so the block is rebuilt from client 3's address and the edit is
    // lost.
    applyInvoiceClient(invoices, client(3));
    rebuildAddressBlock(invoices, 1);
    EXPECT_EQ(invoices.field("ADRESSE1").asString(), "BOULEVARD 14 JANVIER\nSOUSSE  4000") << "another client";

    // With the block emptied, even the same client (3) gets its address written again.
    invoices.setValue("ADRESSE1", QVariant());
    rebuildAddressBlock(invoices, 3);
    EXPECT_EQ(invoices.field("ADRESSE1").asString(), "BOULEVARD 14 JANVIER\nSOUSSE  4000") << "an empty block";
    invoices.cancel();

    invoices.append();
    applyInvoiceClient(invoices, client(5));
    // A null previous client, as on a new invoice, builds the block from client 5.
    rebuildAddressBlock(invoices, QVariant());
    EXPECT_EQ(invoices.field("ADRESSE1").asString(), "RUE IBN KHALDOUN 45\nNABEUL  8000") << "a new invoice";
    invoices.cancel();
}

// A payment recorded on another workstation while the invoice is open: saving the invoice keeps
// it, and the totals stay the database's.
TEST_F(InvoiceRulesTest, SavingAnInvoiceNeverWritesWhatPaymentsAndTheDatabaseKeep)
{
    // Reopening after clearing the payment columns means the edit buffer holds nulls for REGLE and
    // IMPUTATION.
    base.exec("update clifacture set regle = null, imputation = null where nfacture = 3");
    invoices.reopen();
    ASSERT_TRUE(invoices.locate("NFACTURE", 3));
    const double htaxe = stored("HTAXE", 3).toDouble();
    ASSERT_GT(htaxe, 0.0);
    invoices.edit();
    invoices.setValue("TIMBRE", 0.6);
    invoices.setValue("HTAXE", 1.0); // a stale or mistaken total
    // Written after edit began, as another workstation would; the post must leave REGLE,
    // IMPUTATION and HTAXE as stored while still writing the edited TIMBRE.
    base.exec("update clifacture set regle = 300, imputation = '-->' where nfacture = 3");
    invoices.post();
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(stored("REGLE", 3).toDouble(), 300.0);
    EXPECT_EQ(stored("IMPUTATION", 3).toString(), "-->");
    EXPECT_DOUBLE_EQ(stored("TIMBRE", 3).toDouble(), 0.6);
    EXPECT_DOUBLE_EQ(stored("HTAXE", 3).toDouble(), htaxe);
    // The dataset reads the row back after posting, so its buffer shows the payment too.
    EXPECT_DOUBLE_EQ(invoices.field("REGLE").asDouble(), 300.0) << "refreshed after the post";
}

TEST_F(InvoiceRulesTest, AnInsuranceReceiptsExclusiveOfTaxIsItsPremiumTaxAndFees)
{
    // With the company's activity set to insurance and its dataset reopened, HTAXE is derived on
    // post: 100 + 10.5 + 4 = 114.5, then 200 + 10.5 + 4 = 214.5 after the edit.
    base.exec("update societe set typeactivite = 'Assurance'");
    ds("Isociete").reopen();
    invoices.append();
    const int receipt = invoices.field("NFACTURE").asInteger();
    invoices.setValue("PRIMES", 100.0);
    invoices.setValue("TAXE", 10.5);
    invoices.setValue("FRAISQUITTANCE", 4.0);
    invoices.post();
    EXPECT_DOUBLE_EQ(stored("HTAXE", receipt).toDouble(), 114.5);
    invoices.edit();
    invoices.setValue("PRIMES", 200.0);
    invoices.post();
    EXPECT_DOUBLE_EQ(stored("HTAXE", receipt).toDouble(), 214.5);
}

// Importing work items is all or nothing: the second item's line refused by the database takes the
// first one's line and its invoiced mark away with it, and the lines show what is stored.
TEST_F(InvoiceRulesTest, AnImportRefusedHalfwayKeepsNothing)
{
    // This constraint makes the database refuse the FORMATION line only.
    base.exec("alter table clifacturedetail add constraint test_refuses_formation check (article <> 'FORMATION')");
    base.exec("insert into encoursdetail (numero, client, article, designation, quantite, prix, remise, tva, tvareel, "
              "retenue, selecton) values (6, 1, 'BILAN', 'Bilan 2025', 1, 3500, 0, 19, 19, 3, 'O')");
    base.exec("insert into encoursdetail (numero, client, article, designation, quantite, prix, remise, tva, tvareel, "
              "retenue, selecton) values (7, 1, 'FORMATION', 'Formation', 1, 450, 0, 7, 7, 1, 'O')");
    // Counts and total are taken before the import, to compare after its failure.
    const QVariant linesBefore = scalar("select count(*) from clifacturedetail where nfacture = 1");
    const QVariant htaxeBefore = stored("HTAXE", 1);
    db::Dataset& lines = ds("ifacturedetail");
    // Closing, setting the invoice number and reopening makes the lines dataset show invoice 1's
    // lines.
    lines.close();
    lines.setParam(0, 1);
    lines.open();
    auto items = module.ownDataset("iencours");
    // Ordering by numero imports BILAN first, so the refusal comes after one line is already
    // written.
    items->setSql("select * from encoursdetail where numero in (6, 7) order by numero");
    items->open();

    // After the throw the stored lines, invoiced marks and total are as before, and the dataset is
    // back in Browse with the stored row count.
    EXPECT_THROW(importEncours(lines, *items), db::Error);
    EXPECT_EQ(scalar("select count(*) from clifacturedetail where nfacture = 1"), linesBefore);
    EXPECT_EQ(scalar("select count(*) from encoursdetail where numero in (6, 7) and nfacture is not null").toInt(), 0);
    EXPECT_EQ(stored("HTAXE", 1), htaxeBefore);
    EXPECT_EQ(lines.state(), db::Dataset::State::Browse);
    EXPECT_EQ(lines.rowCount(), linesBefore.toInt());
}
