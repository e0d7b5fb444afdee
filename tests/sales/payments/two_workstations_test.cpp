// Two workstations on a private Firebird server allocate payments at the same moment: each settles
// only the invoices its own screen marked.
#include "allocation_rules.h"
#include "create_database.h"
#include "dataservice.h"
#include "payment_fixture.h"
#include "private_server.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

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
