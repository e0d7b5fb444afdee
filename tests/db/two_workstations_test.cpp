// Two workstations on one database through a Firebird server of the test's own.
#include "create_database.h"
#include "dataservice.h"
#include "db/error.h"
#include "private_server.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TwoWorkstations, SameNumberFirstPostWinsSecondIsRefusedWithTheServerText)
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
    db::Dataset& a = first.dataset("iclient");
    db::Dataset& b = second.dataset("iclient");
    a.open();
    b.open();

    a.append();
    b.append();
    EXPECT_EQ(a.field("CLIENT").asInteger(), 1);
    EXPECT_EQ(b.field("CLIENT").asInteger(), 1);
    a.setValue("IDENTITE", "POSTE UN");
    b.setValue("IDENTITE", "POSTE DEUX");
    a.post();

    QString message;
    try {
        b.post();
    } catch (const db::Error& e) {
        message = e.message();
    }
    EXPECT_TRUE(message.contains("PRIMARY or UNIQUE KEY")) << message.toStdString();
    EXPECT_EQ(b.state(), db::Dataset::State::Insert);
    EXPECT_EQ(b.value("IDENTITE").toString(), "POSTE DEUX");

    b.cancel();
    b.reopen();
    ASSERT_EQ(b.rowCount(), 1);
    EXPECT_EQ(b.value("IDENTITE").toString(), "POSTE UN");

    // The second workstation numbers again and its row reaches the first.
    b.append();
    EXPECT_EQ(b.field("CLIENT").asInteger(), 2);
    b.setValue("IDENTITE", "POSTE DEUX");
    b.post();
    a.reopen();
    EXPECT_EQ(a.rowCount(), 2);
}
