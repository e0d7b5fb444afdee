// Several workstations on one database through a Firebird server of the test's own.
#include "create_database.h"
#include "dataservice.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "private_server.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace {

db::Error failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const db::Error& e) {
        return e;
    }
    return db::Error(QString());
}

struct Workstations : ::testing::Test {
    PrivateServer server;
    QTemporaryDir dir;
    QString name;

    void SetUp() override
    {
        ASSERT_TRUE(server.isRunning()) << server.error().toStdString();
        name = server.databaseName(dir.filePath("talvoservice.GDB"));
        CreateOptions options;
        options.schemaDir = defaultSchemaDir();
        options.forcedWrites = false;
        createDatabase(name, options);
    }
};

} // namespace

// Four workstations adding clients at once: each row takes the next free number, and a number the
// user typed is not changed but refused.
TEST_F(Workstations, ANumberTakenMeanwhileMakesTheRowTakeTheNextOne)
{
    std::vector<std::unique_ptr<TDataservice>> posts;
    std::vector<db::Dataset*> clients;
    for (int i = 0; i < 4; ++i) {
        posts.push_back(std::make_unique<TDataservice>(name, nullptr));
        clients.push_back(&posts.back()->dataset("iclient"));
        clients.back()->open();
        clients.back()->append();
        EXPECT_EQ(clients.back()->field("CLIENT").asInteger(), 1);
        clients.back()->setValue("IDENTITE", QStringLiteral("POSTE %1").arg(i + 1));
    }
    for (db::Dataset* c : clients)
        c->post();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(clients[size_t(i)]->field("CLIENT").asInteger(), i + 1) << i;

    db::Dataset& typed = *clients[0];
    typed.append();
    typed.setValue("CLIENT", 2);
    typed.setValue("IDENTITE", "TAPE A LA MAIN");
    const db::Error e = failureOf([&] { typed.post(); });
    EXPECT_EQ(e.kind(), db::ErrorKind::DuplicateKey);
    EXPECT_EQ(e.message(), "Ce code existe déjà.");
    EXPECT_TRUE(e.detail().contains("PRIMARY or UNIQUE KEY")) << e.detail().toStdString();
    EXPECT_EQ(typed.state(), db::Dataset::State::Insert);
    EXPECT_EQ(typed.field("CLIENT").asInteger(), 2);
    typed.cancel();

    clients[1]->reopen();
    EXPECT_EQ(clients[1]->rowCount(), 4);

    // Lines of one invoice added from two workstations are numbered in turn too.
    db::Statement(posts[0]->connection(), "insert into clifacture (nfacture) values (7)").execute();
    posts[0]->IBTransaction1.CommitRetaining();
    std::vector<db::Dataset*> lines;
    for (int i = 0; i < 2; ++i) {
        db::Dataset& invoices = posts[size_t(i)]->dataset("ifacture");
        invoices.open();
        ASSERT_TRUE(invoices.locate("NFACTURE", 7));
        lines.push_back(&posts[size_t(i)]->dataset("ifacturedetail"));
        lines.back()->setParam(0, 7);
        lines.back()->open();
        lines.back()->append();
        lines.back()->setValue("QUANTITE", 1.0);
    }
    lines[0]->post();
    lines[1]->post();
    EXPECT_EQ(lines[0]->field("LG").asInteger(), 1);
    EXPECT_EQ(lines[1]->field("LG").asInteger(), 2);
}

// Four workstations adding clients as fast as they can: every post finds a free number in the end,
// and no number is given twice.
TEST_F(Workstations, FourWorkstationsAddingClientsAtOnceSeeNoRefusal)
{
    constexpr int workstations = 4;
    constexpr int postsEach = 60;
    std::vector<std::unique_ptr<TDataservice>> modules;
    for (int w = 0; w < workstations; ++w)
        modules.push_back(std::make_unique<TDataservice>(name, nullptr));
    std::vector<QStringList> refusals(workstations);
    std::vector<std::thread> running;
    for (int w = 0; w < workstations; ++w)
        running.emplace_back([&, w] {
            db::Dataset& clients = modules[size_t(w)]->dataset("iclient");
            try {
                clients.open();
            } catch (const db::Error& e) {
                refusals[size_t(w)] << e.message();
                return;
            }
            for (int i = 0; i < postsEach; ++i) {
                try {
                    clients.append();
                    clients.setValue("IDENTITE", QStringLiteral("POSTE %1 CLIENT %2").arg(w).arg(i));
                    clients.post();
                } catch (const db::Error& e) {
                    refusals[size_t(w)] << e.message();
                    clients.cancel();
                }
            }
        });
    for (std::thread& t : running)
        t.join();
    for (int w = 0; w < workstations; ++w)
        EXPECT_TRUE(refusals[size_t(w)].isEmpty()) << w << ": " << refusals[size_t(w)].join(" | ").toStdString();

    db::Statement stored(modules[0]->connection(), "select count(*), count(distinct client), max(client) from client");
    stored.open();
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.value(0).toInt(), workstations * postsEach);
    EXPECT_EQ(stored.value(1).toInt(), workstations * postsEach);
    EXPECT_EQ(stored.value(2).toInt(), workstations * postsEach);
}

// A row that another workstation deleted, or gave another code, is not deleted a second time in
// silence: the delete is refused and nothing that follows a delete runs.
TEST_F(Workstations, ADeleteThatFindsNoRowIsRefused)
{
    TDataservice first(name, nullptr);
    TDataservice second(name, nullptr);
    db::Dataset& a = first.dataset("iclient");
    db::Dataset& b = second.dataset("iclient");
    a.open();
    for (const char* identity : {"DEUX POSTES", "RENUMEROTE"}) {
        a.append();
        a.setValue("IDENTITE", identity);
        a.post();
    }
    b.open();
    ASSERT_EQ(b.rowCount(), 2);
    int deletedByB = 0;
    b.addHandler(db::Dataset::Event::AfterDelete, [&](db::Dataset&) { ++deletedByB; });

    struct Case {
        const char* what;
        std::function<void()> meanwhile; // on the first workstation, to the row both show first
    };
    const Case cases[] = {
        {"deleted", [&] { a.first(); a.remove(); }},
        {"given another code", [&] { a.first(); a.edit(); a.setValue("CLIENT", 20); a.post(); }},
    };
    for (const Case& c : cases) {
        b.first();
        c.meanwhile();
        const db::Error e = failureOf([&] { b.remove(); });
        EXPECT_EQ(e.kind(), db::ErrorKind::RowGone) << c.what << ": " << e.message().toStdString();
        EXPECT_EQ(e.dataset(), "iclient") << c.what;
    }
    EXPECT_EQ(deletedByB, 0);
    EXPECT_TRUE(b.isEmpty());
    b.reopen();
    ASSERT_EQ(b.rowCount(), 1);
    EXPECT_EQ(b.value("CLIENT").toInt(), 20);
}

// Two workstations changing different columns of one row both keep their change; a change made
// over a value another workstation changed meanwhile is refused and stays in edit.
TEST_F(Workstations, AnUpdateNeverLosesAnotherWorkstationsChange)
{
    TDataservice first(name, nullptr);
    TDataservice second(name, nullptr);
    db::Dataset& a = first.dataset("iclient");
    db::Dataset& b = second.dataset("iclient");
    a.open();
    a.append();
    a.setValue("IDENTITE", "SOCIETE");
    a.setValue("TELEPHONE", "71000000");
    a.setValue("VILLE", "TUNIS");
    a.post();
    b.open();
    ASSERT_EQ(b.rowCount(), 1);

    a.edit();
    b.edit();
    a.setValue("TELEPHONE", "71999999");
    b.setValue("VILLE", "SFAX");
    a.post();
    b.post();
    a.refresh();
    EXPECT_EQ(a.value("TELEPHONE").toString(), "71999999");
    EXPECT_EQ(a.value("VILLE").toString(), "SFAX");

    // Both change the telephone: the second is told, and keeps what he typed.
    a.edit();
    b.edit();
    a.setValue("TELEPHONE", "71111111");
    b.setValue("TELEPHONE", "71222222");
    a.post();
    const db::Error e = failureOf([&] { b.post(); });
    EXPECT_EQ(e.kind(), db::ErrorKind::RowChanged);
    EXPECT_TRUE(e.message().startsWith("Cette ligne a été modifiée par un autre poste")) << e.message().toStdString();
    EXPECT_EQ(e.dataset(), "iclient");
    EXPECT_EQ(b.state(), db::Dataset::State::Edit);
    EXPECT_EQ(b.value("TELEPHONE").toString(), "71222222");
    b.cancel();
    b.refresh();
    EXPECT_EQ(b.value("TELEPHONE").toString(), "71111111");

    // A row the other workstation deleted is not found again, and not re-created.
    a.remove();
    b.edit();
    b.setValue("VILLE", "SOUSSE");
    EXPECT_EQ(failureOf([&] { b.post(); }).kind(), db::ErrorKind::RowGone);
    b.cancel();
    b.refresh();
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(failureOf([&] { b.edit(); }).kind(), db::ErrorKind::RowGone);
    EXPECT_EQ(b.state(), db::Dataset::State::Browse);
    b.reopen();
    EXPECT_TRUE(b.isEmpty());
}

// Workstation B adds lines to invoice 1 while A deletes it: B's next line is refused with a clear
// message, and neither the line nor a blank invoice 1 is stored.
TEST_F(Workstations, ALineIsNeverStoredForADocumentThatIsGone)
{
    TDataservice first(name, nullptr);
    TDataservice second(name, nullptr);
    db::Dataset& invoicesA = first.dataset("ifacture");
    invoicesA.open();
    invoicesA.append();
    invoicesA.post();
    ASSERT_EQ(invoicesA.field("NFACTURE").asInteger(), 1);

    db::Dataset& invoicesB = second.dataset("ifacture");
    db::Dataset& linesB = second.dataset("ifacturedetail");
    invoicesB.open();
    invoicesB.edit();
    linesB.setParam(0, 1);
    linesB.open();
    linesB.append();
    linesB.setValue("QUANTITE", 1.0);
    linesB.setValue("PRIX", 10.0);
    linesB.post();
    linesB.append();
    linesB.setValue("QUANTITE", 2.0);

    invoicesA.remove();

    const db::Error line = failureOf([&] { linesB.post(); });
    EXPECT_EQ(line.kind(), db::ErrorKind::ForeignKey) << line.detail().toStdString();
    EXPECT_EQ(line.dataset(), "ifacturedetail");
    EXPECT_TRUE(line.statement().startsWith("insert into CLIFACTUREDETAIL")) << line.statement().toStdString();
    EXPECT_EQ(linesB.state(), db::Dataset::State::Insert);
    linesB.cancel();

    const db::Error header = failureOf([&] {
        invoicesB.edit(); // as typing in the header does
        invoicesB.setValue("IDENTITE", "VALIDEE");
        invoicesB.post();
    });
    EXPECT_EQ(header.kind(), db::ErrorKind::RowGone) << header.message().toStdString();
    invoicesB.cancel();
    invoicesB.refresh();
    EXPECT_TRUE(invoicesB.isEmpty());
    EXPECT_EQ(failureOf([&] { invoicesB.edit(); }).kind(), db::ErrorKind::RowGone);

    // The next invoice numbered 1 starts with no line.
    invoicesA.append();
    invoicesA.post();
    EXPECT_EQ(invoicesA.field("NFACTURE").asInteger(), 1);
    db::Statement count(first.connection(), "select count(*) from clifacturedetail");
    count.open();
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt(), 0);
}

// Each line updates its invoice's totals, so a line posted while another workstation's line is
// still being written waits for that one to be committed, and both are kept.
TEST_F(Workstations, TwoWorkstationsAddingLinesToOneInvoiceBothSucceed)
{
    db::Connection a;
    db::Connection b;
    a.open(name);
    b.open(name);
    db::Statement(a, "insert into clifacture (nfacture) values (7)").execute();
    a.commit();

    // A's line holds the header until A commits.
    db::Statement(a, "insert into clifacturedetail (nfacture, lg, quantite, prix) values (7, 1, 1, 10)").execute();
    db::Error failure(QString{});
    bool posted = false;
    QElapsedTimer waited;
    waited.start();
    std::thread second([&] {
        try {
            db::Statement(b, "insert into clifacturedetail (nfacture, lg, quantite, prix) values (7, 2, 2, 10)")
                .execute();
            b.commit();
            posted = true;
        } catch (const db::Error& e) {
            failure = e;
        }
    });
    QThread::msleep(1000);
    a.commit();
    second.join();
    ASSERT_TRUE(posted) << failure.message().toStdString() << "\n" << failure.detail().toStdString();
    EXPECT_GE(waited.elapsed(), 900);

    db::Statement header(a, "select htaxe from clifacture where nfacture = 7");
    header.open();
    ASSERT_TRUE(header.next());
    EXPECT_DOUBLE_EQ(header.value(0).toDouble(), 30.0);
}

// Two workstations allocating to one invoice at the same moment: the second allocation waits for
// the first and is then refused, so the invoice is never settled beyond its total.
TEST_F(Workstations, TwoAllocationsToOneInvoiceNeverSettleItBeyondItsTotal)
{
    db::Connection a;
    db::Connection b;
    a.open(name);
    b.open(name);
    db::Statement(a, "insert into clifacture (nfacture, htaxe, timbre) values (1, 100, 0)").execute();
    a.commit();

    db::Statement(a, "insert into clientregfact (nreglement, lg, nfacture, imputation) values (1, 1, 1, 60)").execute();
    db::Error failure(QString{});
    bool posted = false;
    std::thread second([&] {
        try {
            db::Statement(b, "insert into clientregfact (nreglement, lg, nfacture, imputation) values (2, 2, 1, 60)")
                .execute();
            b.commit();
            posted = true;
        } catch (const db::Error& e) {
            failure = e;
        }
    });
    QThread::msleep(500);
    a.commit();
    second.join();
    EXPECT_FALSE(posted);
    EXPECT_TRUE(failure.message().startsWith("Ce règlement dépasse le total de la pièce"))
        << failure.message().toStdString() << "\n" << failure.detail().toStdString();

    db::Statement settled(b, "select regle from clifacture where nfacture = 1");
    settled.open();
    ASSERT_TRUE(settled.next());
    EXPECT_DOUBLE_EQ(settled.value(0).toDouble(), 60.0);
}
