// The count under a list longer than its first chunk: asked of the server once per opening, after
// the first rows are shown, and followed afterwards as rows are fetched, added and deleted.
#include "db/dataset.h"
#include "row_count_label.h"
#include "test_database.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

TEST(RowCountLabelTest, ALongListIsCountedOnceAfterItsFirstRowsThenFollowed)
{
    TestDatabase base;
    base.exec("execute block as declare i integer = 1; begin while (i <= 2500) do begin "
              "insert into client (client, identite) values (:i, 'CLIENT ' || :i); i = i + 1; end end");
    db::Dataset clients(base.connection(), QStringLiteral("client"));
    clients.setSql(QStringLiteral("select * from client where client > :depuis order by client"));
    clients.setUpdateTable(QStringLiteral("CLIENT"));
    clients.setParam(QStringLiteral("depuis"), 0);
    clients.open();
    RowCountLabel label(clients, QStringLiteral("client"));
    ASSERT_TRUE(clients.canFetchMore());
    EXPECT_EQ(label.text(), "") << "the first rows are shown before the server counts the rest";
    QCoreApplication::processEvents();
    EXPECT_EQ(label.text(), "2500 clients");

    base.exec("insert into client (client, identite) values (9000, 'AUTRE POSTE')");
    clients.fetchMore();
    EXPECT_EQ(clients.rowCount(), 2000);
    EXPECT_EQ(label.text(), "2500 clients") << "fetched rows were already counted; the server is not asked again";

    clients.insert();
    EXPECT_EQ(label.text(), "2500 clients") << "a row being added counts once posted";
    clients.setValue(QStringLiteral("CLIENT"), 9001);
    clients.setValue(QStringLiteral("IDENTITE"), QStringLiteral("NOUVEAU"));
    clients.post();
    EXPECT_EQ(label.text(), "2501 clients");
    clients.remove();
    EXPECT_EQ(label.text(), "2500 clients");

    // Opened again with another parameter: counted again, the other workstation's row with them.
    clients.close();
    clients.setParam(QStringLiteral("depuis"), 100);
    clients.open();
    QCoreApplication::processEvents();
    EXPECT_EQ(label.text(), "2401 clients");
    clients.last();
    EXPECT_EQ(clients.rowCount(), 2401);
    EXPECT_EQ(label.text(), "2401 clients");

    // A list that fits in its first chunk is counted at once.
    clients.close();
    clients.setParam(QStringLiteral("depuis"), 2490);
    clients.open();
    EXPECT_EQ(label.text(), "11 clients");
}

// Shown, as a list screen opens its rows and then shows: the label is drawn empty first, and the
// server is asked only after that paint.
TEST(RowCountLabelTest, AShownListIsDrawnBeforeItsRowsAreCounted)
{
    TestDatabase base;
    base.exec("execute block as declare i integer = 1; begin while (i <= 1500) do begin "
              "insert into client (client, identite) values (:i, 'CLIENT ' || :i); i = i + 1; end end");
    db::Dataset clients(base.connection(), QStringLiteral("client"));
    clients.setSql(QStringLiteral("select * from client order by identite"));
    struct FirstPaint : QObject {
        QString text = QStringLiteral("<none>");
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && text == "<none>")
                text = static_cast<QLabel*>(watched)->text();
            return false;
        }
    } firstPaint;
    RowCountLabel label(clients, QStringLiteral("client"));
    label.installEventFilter(&firstPaint);
    clients.open();
    ASSERT_TRUE(clients.canFetchMore());
    label.show();
    for (int i = 0; i < 200 && label.text().isEmpty(); ++i)
        QTest::qWait(10);
    EXPECT_EQ(firstPaint.text, "") << "the rows are drawn before the count is asked";
    EXPECT_EQ(label.text(), "1500 clients");
}
