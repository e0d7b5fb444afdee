// The allocation walk, its cancelling and the carried-over amount, called without a window over a
// real database; after every step each document's REGLE is the sum of its allocation rows.
#include "allocation_rules.h"
#include "db/error.h"
#include "payment_fixture.h"
#include "test_database.h"

#include <gtest/gtest.h>

using namespace payment_fixture;
using payments::AllocationTarget;
using payments::MarkSet;

namespace {

struct AllocationTest : ::testing::Test {
    TestDatabase base;
    db::Connection& c = base.connection();
    const payments::PaymentDecl& decl = payments::clientPayments();
    const AllocationTarget& invoices = decl.targets[0];
    const AllocationTarget& work = decl.targets[1];

    void SetUp() override { fill(c); }
    double value(const QString& sql) { return scalar(c, sql).toDouble(); }
    double regle(int invoice) { return value(QStringLiteral("select regle from clifacture where nfacture = %1").arg(invoice)); }
    double toAllocate(int payment)
    {
        return value(QStringLiteral("select imputation from clientreg where nreglement = %1").arg(payment));
    }
    int marked() { return scalar(c, "select count(*) from clifacture where imputation = '-->'").toInt(); }
};

} // namespace

// Invoices 2 (50, oldest), 1 (100) and 3 (30) marked: the oldest first, the last one reached in
// part, the rest left unpaid and unmarked; what is left stays to allocate.
TEST_F(AllocationTest, TheMarkedInvoicesAreSettledOldestFirstWhileMoneyIsLeft)
{
    const struct {
        const char* name;
        double amount;
        double regle1, regle2, regle3;
        int rows;
        double left;
    } cases[] = {
        {"exactly the debt of two stops at 0", 150, 100, 50, 0, 2, 0},
        {"less money settles the next in part", 120, 70, 50, 0, 2, 0},
        {"more money than debt is left to allocate", 200, 100, 50, 30, 3, 20},
        {"a millime", 0.001, 0, 0.001, 0, 1, 0},
        {"nothing to allocate", 0, 0, 0, 0, 0, 0},
        {"a negative amount allocates nothing", -40, 0, 0, 0, 0, -40},
    };
    int payment = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        addPayment(c, ++payment, 1, "2026-02-01", k.amount);
        {
            MarkSet marks(c, invoices);
            for (int n : {1, 3, 2})
                EXPECT_TRUE(marks.toggle(n));
            EXPECT_EQ(marked(), 3);
            const payments::AllocationResult r = payments::allocateMarked(c, decl, payment, marks);
            EXPECT_EQ(r.allocations, k.rows);
            EXPECT_NEAR(r.remaining.toDouble(), k.left, 0.0005);
            EXPECT_TRUE(marks.isEmpty());
        }
        EXPECT_NEAR(toAllocate(payment), k.left, 0.0005);
        EXPECT_NEAR(regle(1), k.regle1, 0.0005);
        EXPECT_NEAR(regle(2), k.regle2, 0.0005);
        EXPECT_NEAR(regle(3), k.regle3, 0.0005);
        EXPECT_EQ(marked(), 0) << "no mark survives the allocation";
        EXPECT_EQ(documentsOffTheirAllocations(c), 0);
        exec(c, QStringLiteral("delete from clientreg where nreglement = %1").arg(payment));
        EXPECT_NEAR(regle(1) + regle(2) + regle(3), 0, 0.0005) << "deleting the payment gives everything back once";
        EXPECT_EQ(documentsOffTheirAllocations(c), 0);
    }
}

// The allocation row records the payment's date, the invoice's total, its REGLE after it and the
// amount; rows are numbered over the whole table.
TEST_F(AllocationTest, AnAllocationRowRecordsWhatItSettled)
{
    addPayment(c, 1, 1, "2026-02-01", 30);
    addPayment(c, 2, 1, "2026-02-02", 100);
    for (int payment : {1, 2}) {
        MarkSet marks(c, invoices);
        marks.toggle(1);
        payments::allocateMarked(c, decl, payment, marks);
    }
    db::Statement q(c, "select nreglement, lg, nfacture, datele, total, regle, imputation from clientregfact order by lg");
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(3).toDate(), QDate(2026, 2, 1));
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 100);
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 30);
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 30);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(q.value(1).toInt(), 2) << "one sequence for all payments";
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 100);
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 70) << "only what was still unpaid";
    q.closeCursor();
    EXPECT_NEAR(toAllocate(2), 30, 0.0005);
}

// Only this screen's marks of this payment's client are settled: another client's mark and a mark
// that another screen wrote stay where they are.
TEST_F(AllocationTest, OnlyTheMarksOfThisScreenForThisClientAreSettled)
{
    addPayment(c, 1, 1, "2026-02-01", 500);
    MarkSet otherScreen(c, invoices);
    otherScreen.toggle(3);
    MarkSet otherClient(c, invoices);
    otherClient.toggle(4);
    MarkSet mine(c, invoices);
    mine.toggle(1);
    mine.toggle(4); // another client's invoice cannot be settled by this payment
    payments::allocateMarked(c, decl, 1, mine);
    EXPECT_NEAR(regle(1), 100, 0.0005);
    EXPECT_NEAR(regle(3), 0, 0.0005);
    EXPECT_NEAR(regle(4), 0, 0.0005);
    EXPECT_EQ(scalar(c, "select imputation from clifacture where nfacture = 3").toString(), "-->");
    EXPECT_EQ(scalar(c, "select imputation from clifacture where nfacture = 4").toString(), "")
        << "this screen's mark on it is cleared";
    otherClient.clear();
    otherScreen.clear();
    EXPECT_EQ(marked(), 0);
    // Unmarking takes the mark off at once.
    EXPECT_TRUE(mine.toggle(2));
    EXPECT_FALSE(mine.toggle(2));
    EXPECT_EQ(marked(), 0);
}

// A document paid meanwhile (unpaid 0.001 or less) is passed over.
TEST_F(AllocationTest, ADocumentNoLongerOwingMoreThanAMillimeIsPassedOver)
{
    exec(c, "update clifacture set regle = 49.999 where nfacture = 2");
    addPayment(c, 1, 1, "2026-02-01", 10);
    MarkSet marks(c, invoices);
    marks.toggle(2);
    marks.toggle(1);
    EXPECT_EQ(payments::allocateMarked(c, decl, 1, marks).allocations, 1);
    EXPECT_NEAR(regle(1), 10, 0.0005);
}

// A line validated after allocations: the invoices get their REGLE back and the amount to allocate
// is the lines, less what stays allocated to work in progress, which is not counted twice; what an
// earlier payment left (REPORT) is not this payment's money. The last allocation cancelled gives
// its amount back to the payment and to its document.
TEST_F(AllocationTest, CancellingRestoresTheInvoicesAndCountsWorkInProgressOnce)
{
    addPayment(c, 1, 1, "2026-02-01", 300, 20); // 300 to allocate, 20 shown as carried over
    {
        MarkSet items(c, work);
        items.toggle(2);
        payments::allocateMarked(c, decl, 1, items); // 40 to item 2
    }
    {
        MarkSet bills(c, invoices);
        bills.toggle(1);
        bills.toggle(3);
        payments::allocateMarked(c, decl, 1, bills); // 100 + 30
    }
    EXPECT_NEAR(toAllocate(1), 130, 0.0005);
    EXPECT_EQ(documentsOffTheirAllocations(c), 0);

    exec(c, "insert into clientregdetail (nreglement, lg, piece, nature, motant, remise) values (1, 2, 'CHQ', 'Chèque', 10, 5)");
    payments::cancelAllocations(c, decl, 1);
    EXPECT_NEAR(regle(1), 0, 0.0005);
    EXPECT_NEAR(regle(3), 0, 0.0005);
    EXPECT_NEAR(value("select regle from encoursdetail where numero = 2"), 40, 0.0005) << "work in progress stays";
    EXPECT_NEAR(toAllocate(1), 300 + 10 + 5 - 40, 0.0005);
    EXPECT_EQ(scalar(c, "select soldeinitial from clientreg where nreglement = 1").toString(), "N");
    EXPECT_EQ(documentsOffTheirAllocations(c), 0);

    EXPECT_TRUE(payments::cancelLastAllocation(c, decl, work, 1));
    EXPECT_NEAR(toAllocate(1), 315, 0.0005);
    EXPECT_NEAR(value("select regle from encoursdetail where numero = 2"), 0, 0.0005);
    EXPECT_FALSE(payments::cancelLastAllocation(c, decl, work, 1));
    EXPECT_EQ(documentsOffTheirAllocations(c), 0);
}

// "Annuler la Dernière Affectation" takes the highest line first; deleting an invoice gives its
// allocations back to the payments, and its allocation rows go without touching any other REGLE.
TEST_F(AllocationTest, TheLastAllocationAndADeletedInvoiceGiveTheirAmountsBackOnce)
{
    addPayment(c, 1, 1, "2026-02-01", 175);
    MarkSet marks(c, invoices);
    for (int n : {1, 2, 3})
        marks.toggle(n);
    payments::allocateMarked(c, decl, 1, marks); // 50 to 2, 100 to 1, 25 to 3
    EXPECT_TRUE(payments::cancelLastAllocation(c, decl, invoices, 1));
    EXPECT_NEAR(regle(3), 0, 0.0005);
    EXPECT_NEAR(toAllocate(1), 25, 0.0005);
    exec(c, "delete from clifacture where nfacture = 1");
    EXPECT_NEAR(toAllocate(1), 125, 0.0005);
    EXPECT_EQ(scalar(c, "select count(*) from clientregfact").toInt(), 1);
    EXPECT_NEAR(regle(2), 50, 0.0005);
    EXPECT_EQ(documentsOffTheirAllocations(c), 0);
    // A renumbered invoice takes its allocations along without counting them again.
    exec(c, "update clifacture set nfacture = 20 where nfacture = 2");
    EXPECT_NEAR(regle(20), 50, 0.0005);
    EXPECT_EQ(scalar(c, "select nfacture from clientregfact").toInt(), 20);
    EXPECT_EQ(documentsOffTheirAllocations(c), 0);
}

// REPORT of a new payment: what is left on the client's latest earlier payment, latest date then
// highest number, dated up to the new one; 0 without one.
TEST_F(AllocationTest, TheCarriedOverAmountIsWhatTheLatestEarlierPaymentLeft)
{
    const QDate date(2026, 3, 1);
    EXPECT_EQ(payments::carriedOver(c, decl, 1, date, 10).millimes(), 0) << "no earlier payment";
    addPayment(c, 1, 1, "2026-02-01", 5);
    addPayment(c, 2, 1, "2026-02-15", 70);
    addPayment(c, 3, 1, "2026-02-15", 60);
    addPayment(c, 4, 1, "2026-03-05", 1); // later than the new one
    addPayment(c, 5, 2, "2026-02-20", 2); // another client
    EXPECT_NEAR(payments::carriedOver(c, decl, 1, date, 10).toDouble(), 60, 0.0005);
    EXPECT_NEAR(payments::carriedOver(c, decl, 1, date, 3).toDouble(), 70, 0.0005) << "never the payment itself";
    addPayment(c, 6, 1, "2026-03-01", 40); // earlier the same day
    EXPECT_NEAR(payments::carriedOver(c, decl, 1, date, 10).toDouble(), 40, 0.0005);
}

// A payment deleted by another workstation meanwhile: the allocation says so and writes nothing.
TEST_F(AllocationTest, AllocatingAPaymentThatNoLongerExistsIsRefused)
{
    MarkSet marks(c, invoices);
    marks.toggle(1);
    try {
        payments::allocateMarked(c, decl, 99, marks);
        FAIL() << "allocated for a missing payment";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::RowGone);
    }
    EXPECT_EQ(scalar(c, "select count(*) from clientregfact").toInt(), 0);
    EXPECT_EQ(marked(), 1) << "the mark stays for another try";
}

// Client 2 withholds 1.200 of invoice 4 (80.000): it pays 78.800 and hands over the certificate.
// Marking the invoice offers the withholding once, as a "Retenue" line that counts towards the
// payment like money and moves no account; the allocation then settles the invoice in full and the
// client's statement closes at zero, the certificate shown as "Retenue à la source".
TEST_F(AllocationTest, AWithholdingCertificateSettlesTheInvoiceSoTheStatementClosesAtZero)
{
    exec(c, "update clifacture set mtretenue = 1.2 where nfacture = 4");
    exec(c, "insert into compte (compte, libelle) values ('B1', 'BIAT')");
    addPayment(c, 1, 2, "2026-02-01", 78.8);
    exec(c, "update clientregdetail set compte = 'BIAT' where nreglement = 1");
    EXPECT_EQ(payments::withholdingToOffer(c, decl, 1, 1).millimes(), 0) << "invoice 1 withholds nothing";
    ASSERT_EQ(payments::withholdingToOffer(c, decl, 1, 4).millimes(), 1200);

    payments::addWithholdingLine(c, decl, 1, 4, payments::withholdingToOffer(c, decl, 1, 4));
    EXPECT_EQ(payments::withholdingToOffer(c, decl, 1, 4).millimes(), 0) << "offered once";
    EXPECT_NEAR(value("select totalreg from clientreg where nreglement = 1"), 80, 0.0005);
    EXPECT_NEAR(toAllocate(1), 80, 0.0005);
    {
        MarkSet marks(c, invoices);
        marks.toggle(4);
        EXPECT_EQ(payments::allocateMarked(c, decl, 1, marks).allocations, 1);
    }
    EXPECT_NEAR(regle(4), 80, 0.0005);
    EXPECT_NEAR(value("select vsolde from situationclient(2, '2026-12-31')"), 0, 0.0005);
    EXPECT_EQ(scalar(c, "select piece from situation_client where client = 2 and credit = 1.2").toString(),
              QStringLiteral("Retenue à la source"));
    EXPECT_NEAR(value("select solde from compte where compte = 'B1'"), 78.8, 0.0005) << "the certificate is no money in a bank";

    // Validating a line afterwards counts the certificate again as the payment's money.
    payments::cancelAllocations(c, decl, 1);
    EXPECT_NEAR(toAllocate(1), 80, 0.0005);
}

// What an earlier payment left is shown on the next one as carried over, but stays the earlier
// payment's to allocate: the client's allocations never exceed what was received.
TEST_F(AllocationTest, ARemainderCarriedOverIsNeverAllocatedTwice)
{
    addPayment(c, 1, 1, "2026-02-01", 100);
    {
        MarkSet marks(c, invoices);
        marks.toggle(2);
        payments::allocateMarked(c, decl, 1, marks); // 50 to invoice 2, 50 left
    }
    const double carried = payments::carriedOver(c, decl, 1, QDate(2026, 2, 10), 2).toDouble();
    EXPECT_NEAR(carried, 50, 0.0005);
    addPayment(c, 2, 1, "2026-02-10", 30, carried);
    EXPECT_NEAR(toAllocate(2), 30, 0.0005);
    {
        MarkSet marks(c, invoices);
        marks.toggle(1);
        payments::allocateMarked(c, decl, 2, marks);
    }
    EXPECT_NEAR(regle(1), 30, 0.0005);
    EXPECT_NEAR(toAllocate(1), 50, 0.0005) << "still to allocate on the earlier payment";
    {
        MarkSet marks(c, invoices);
        marks.toggle(1);
        payments::allocateMarked(c, decl, 1, marks);
    }
    EXPECT_NEAR(regle(1), 80, 0.0005);
    EXPECT_NEAR(value("select sum(imputation) from clientregfact"), 130, 0.0005) << "all that was received, once";
    EXPECT_EQ(documentsOffTheirAllocations(c), 0);

    // Even a payment whose amount to allocate was overstated cannot allocate beyond its lines.
    exec(c, "update clientreg set imputation = 500 where nreglement = 2");
    MarkSet marks(c, invoices);
    marks.toggle(3);
    try {
        payments::allocateMarked(c, decl, 2, marks);
        FAIL() << "allocated money the payment never received";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8("Ce règlement n'a plus assez de montant à imputer")))
            << e.message().toStdString();
    }
    EXPECT_NEAR(regle(3), 0, 0.0005);
}
