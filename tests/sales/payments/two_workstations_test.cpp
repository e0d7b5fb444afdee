// Two workstations on a private Firebird server allocate payments at the same moment: each settles
// only the invoices its own screen marked, never an invoice beyond its total, and one allocation
// cancelled on both gives its amount back once.
#include "allocation_rules.h"
#include "create_database.h"
#include "dataservice.h"
#include "db/error.h"
#include "payment_fixture.h"
#include "private_server.h"

#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

using namespace payment_fixture;
using payments::MarkSet;

TEST(PaymentWorkstations, EachAllocationSettlesOnlyTheInvoicesItsScreenMarked)
{
    PrivateServer server;
    ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
    QTemporaryDir dir;
    const QString name = server.databaseName(dir.filePath("talvoservice.GDB"));
    CreateOptions options;
    options.schemaDir = defaultSchemaDir();
    options.forcedWrites = false;
    createDatabase(name, options);

    TDataservice first(name, nullptr);
    TDataservice second(name, nullptr);
    db::Connection& a = first.connection();
    db::Connection& b = second.connection();
    fill(a);
    addPayment(a, 1, 1, "2026-02-01", 1000); // client 1, on the first workstation
    addPayment(b, 2, 2, "2026-02-01", 1000); // client 2, on the second
    addPayment(b, 3, 1, "2026-02-02", 1000); // client 1 again, on the second
    const payments::PaymentDecl& decl = payments::clientPayments();
    const payments::AllocationTarget& invoices = decl.targets[0];

    // Both screens mark at the same time, both of them invoices of client 1 among others.
    MarkSet marksA(a, invoices);
    MarkSet marksB2(b, invoices);
    MarkSet marksB3(b, invoices);
    marksA.toggle(1);
    marksA.toggle(2);
    marksB2.toggle(4);
    marksB3.toggle(3);
    EXPECT_EQ(scalar(b, "select count(*) from clifacture where imputation = '-->'").toInt(), 4)
        << "each workstation sees the other's marks";

    EXPECT_EQ(payments::allocateMarked(a, decl, 1, marksA).allocations, 2);
    EXPECT_EQ(scalar(b, "select imputation from clifacture where nfacture = 3").toString(), "-->")
        << "the other screen's mark on the same client survives";
    EXPECT_EQ(payments::allocateMarked(b, decl, 2, marksB2).allocations, 1);
    EXPECT_EQ(payments::allocateMarked(b, decl, 3, marksB3).allocations, 1);

    const auto settledBy = [&](int invoice) {
        return scalar(a, QStringLiteral("select list(nreglement) from clientregfact where nfacture = %1").arg(invoice)).toString();
    };
    EXPECT_EQ(settledBy(1), "1");
    EXPECT_EQ(settledBy(2), "1");
    EXPECT_EQ(settledBy(4), "2");
    EXPECT_EQ(settledBy(3), "3");
    EXPECT_NEAR(scalar(a, "select imputation from clientreg where nreglement = 1").toDouble(), 850, 0.0005);
    EXPECT_NEAR(scalar(a, "select imputation from clientreg where nreglement = 2").toDouble(), 920, 0.0005);
    EXPECT_NEAR(scalar(a, "select imputation from clientreg where nreglement = 3").toDouble(), 970, 0.0005);
    EXPECT_EQ(scalar(a, "select count(*) from clifacture where imputation = '-->'").toInt(), 0);
    EXPECT_EQ(documentsOffTheirAllocations(a), 0);
}

namespace {

// Two data modules on one database of a private server, with the payment fixture's company.
struct TwoWorkstations : ::testing::Test {
    PrivateServer server;
    QTemporaryDir dir;
    std::unique_ptr<TDataservice> first, second;
    const payments::PaymentDecl& decl = payments::clientPayments();
    const payments::AllocationTarget& invoices = decl.targets[0];

    void SetUp() override
    {
        ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
        const QString name = server.databaseName(dir.filePath("talvoservice.GDB"));
        CreateOptions options;
        options.schemaDir = defaultSchemaDir();
        options.forcedWrites = false;
        createDatabase(name, options);
        first = std::make_unique<TDataservice>(name, nullptr);
        second = std::make_unique<TDataservice>(name, nullptr);
        fill(first->connection());
    }

    // The first workstation's action is written but not committed while the second one's starts;
    // the first commits a moment later, as two clicks a few milliseconds apart. Returns the second
    // one's error, if any.
    QString race(const std::function<void()>& firstAction, const std::function<void()>& secondAction)
    {
        QString failure;
        db::UnitOfWork held(first->connection());
        firstAction();
        std::thread other([&] {
            try {
                secondAction();
            } catch (const db::Error& e) {
                failure = e.message() + QStringLiteral(" | ") + e.detail();
            }
        });
        QThread::msleep(800); // the second workstation reaches the rows the first one holds
        held.commit();
        other.join();
        return failure;
    }
};

} // namespace

// The second allocation waits for the first, then reads the invoice as the first left it: settled,
// it takes nothing, and its payment keeps its money.
TEST_F(TwoWorkstations, TwoAllocationsToOneInvoiceNeverSettleItBeyondItsTotal)
{
    db::Connection& a = first->connection();
    db::Connection& b = second->connection();
    addPayment(a, 1, 1, "2026-02-01", 1000);
    addPayment(b, 2, 1, "2026-02-01", 1000);
    MarkSet marksA(a, invoices);
    MarkSet marksB(b, invoices);
    marksA.toggle(1); // invoice 1: 100.000
    marksB.toggle(1);

    payments::AllocationResult byA, byB;
    const QString failure = race([&] { byA = payments::allocateMarked(a, decl, 1, marksA); },
                                 [&] { byB = payments::allocateMarked(b, decl, 2, marksB); });
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(byA.allocations, 1);
    EXPECT_EQ(byB.allocations, 0);
    EXPECT_NEAR(scalar(a, "select regle from clifacture where nfacture = 1").toDouble(), 100, 0.0005);
    EXPECT_NEAR(scalar(a, "select imputation from clientreg where nreglement = 1").toDouble(), 900, 0.0005);
    EXPECT_NEAR(scalar(a, "select imputation from clientreg where nreglement = 2").toDouble(), 1000, 0.0005);
    EXPECT_EQ(documentsOffTheirAllocations(a), 0);
}

// Both workstations cancel the payment's last allocation at once: it is deleted once, and its
// amount goes back to the payment once.
TEST_F(TwoWorkstations, TwoCancellationsOfOneAllocationGiveItBackOnce)
{
    db::Connection& a = first->connection();
    db::Connection& b = second->connection();
    addPayment(a, 1, 1, "2026-02-01", 175);
    {
        MarkSet marks(a, invoices);
        for (int n : {1, 2, 3})
            marks.toggle(n);
        payments::allocateMarked(a, decl, 1, marks); // 50 to 2, 100 to 1, 25 to 3: nothing left
    }
    bool byA = false, byB = true;
    const QString failure = race([&] { byA = payments::cancelLastAllocation(a, decl, invoices, 1); },
                                 [&] { byB = payments::cancelLastAllocation(b, decl, invoices, 1); });
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(byA);
    EXPECT_FALSE(byB) << "the allocation was already gone";
    EXPECT_NEAR(scalar(a, "select imputation from clientreg where nreglement = 1").toDouble(), 25, 0.0005);
    EXPECT_NEAR(scalar(a, "select regle from clifacture where nfacture = 3").toDouble(), 0, 0.0005);
    EXPECT_EQ(scalar(a, "select count(*) from clientregfact").toInt(), 2);
    EXPECT_EQ(documentsOffTheirAllocations(a), 0);
}
