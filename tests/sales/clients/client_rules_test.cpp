// Numbering, defaults and finding a typed code, on the data module's clients dataset.
#include "client_rules.h"
#include "screen_fixture.h"

#include <QDate>

namespace {

// Each test starts with the clients dataset open. emptyTable and the direct inserts change the
// table underneath it, so after them the dataset has to be reopened.
struct ClientRulesTest : ScreenTest {
    db::Dataset& clients = ds("iclient");

    void SetUp() override
    {
        clients.open();
    }
    // The child tables are deleted before CLIENT, so no document row is left pointing at a client
    // that is gone.
    void emptyTable()
    {
        // A file without clients has no documents either: they would keep their clients.
        for (const char* table : {"CLIFACTURE", "CLIAVOIR", "CLIENTDEVIS", "ENCOURSDETAIL", "CLIENTREG", "CLIENT"})
            base.exec(QStringLiteral("delete from %1").arg(table));
        // Without the reopen, the dataset would still show the rows that were just deleted in SQL.
        clients.reopen();
    }
};

} // namespace

TEST_F(ClientRulesTest, CodesContinueFromTheHighestEvenOverGaps)
{
    const struct {
        std::vector<int> existing;
        int expected;
    } cases[] = {{{}, 1}, {{1, 5, 40}, 41}, {{7}, 8}};
    for (const auto& c : cases) {
        // Every case starts from an empty table, so codes inserted by an earlier case cannot raise
        // the highest one.
        emptyTable();
        for (int code : c.existing)
            base.exec(QStringLiteral("insert into client (client, identite) values (%1, 'X%1')").arg(code));
        clients.append();
        EXPECT_EQ(clients.field("CLIENT").asInteger(), c.expected) << c.existing.size();
        // Cancel keeps the appended row out of the table, so it does not count as the highest code
        // in the next case.
        clients.cancel();
    }
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}

TEST_F(ClientRulesTest, ANewClientOwesNothingFromTodayAndAnEmptyBalanceIsSavedAsZero)
{
    clients.append();
    EXPECT_EQ(clients.field("DATEREPORT").asDate(), QDate::currentDate());
    EXPECT_EQ(clients.field("REPORT").value(), QVariant(0.0));
    const int code = clients.field("CLIENT").asInteger();
    clients.setValue("REPORT", QVariant()); // the user emptied "Solde Initial"
    clients.setValue("IDENTITE", "SANS SOLDE");
    clients.post();
    EXPECT_EQ(scalar(QStringLiteral("select report from client where client = %1").arg(code)).toDouble(), 0.0);
    EXPECT_FALSE(scalar(QStringLiteral("select report from client where client = %1").arg(code)).isNull());
    // Nothing else is checked: no name, no fiscal number.
    clients.append();
    clients.post();
    // Only the second, unnamed client has a NULL identity, so the count is exactly 1.
    EXPECT_EQ(scalar("select count(*) from client where identite is null").toInt(), 1);
}

TEST_F(ClientRulesTest, UntouchedFlagsOfANewClientAreZeroButAModifiedRowKeepsItsNulls)
{
    // The row is inserted in SQL with its flags left NULL. The reopen lets the dataset see it.
    base.exec("insert into client (client, identite) values (50, 'IMPORTE')");
    clients.reopen();
    ASSERT_TRUE(clients.locate("CLIENT", 50));
    clients.edit();
    setUntouchedFlags(clients);
    clients.post();
    EXPECT_TRUE(scalar("select retenue from client where client = 50").isNull());

    // Code 50 is the highest at this point, so the appended client gets 51.
    clients.append();
    clients.setValue("EXONORE", 1);
    setUntouchedFlags(clients);
    clients.post();
    // RETENUE and EXONERETIMBRE were left untouched and become 0. EXONORE keeps the 1 it was
    // given.
    EXPECT_EQ(scalar("select retenue || '/' || exonore || '/' || exoneretimbre from client where client = 51").toString(),
              "0/1/0");
}

TEST_F(ClientRulesTest, ACalendarDateIsTakenOnlyWhileTheRowIsEdited)
{
    ASSERT_TRUE(clients.locate("CLIENT", 3));
    const QDate picked(2025, 6, 30);
    // The row is only browsed, so the date is refused and the field keeps its value.
    EXPECT_FALSE(applyCalendarDate(clients, picked));
    EXPECT_NE(clients.field("DATEREPORT").asDate(), picked);
    clients.edit();
    EXPECT_TRUE(applyCalendarDate(clients, picked));
    clients.post();
    EXPECT_EQ(scalar("select datereport from client where client = 3").toDate(), picked);
}

TEST_F(ClientRulesTest, ATypedCodeThatIsNoNumberIsNotFoundWithoutAnError)
{
    const struct {
        const char* typed;
        bool found;
    } cases[] = {{"4", true}, {" 12 ", true}, {"abc", false}, {"4x", false}, {"", false}, {"4.5", false},
                 {"99", false}, {"99999999999999", false}};
    for (const auto& c : cases) {
        // Going back to client 1 before each case lets a successful find show up as a move to the
        // typed code.
        ASSERT_TRUE(clients.locate("CLIENT", 1));
        EXPECT_EQ(findClientByCode(clients, c.typed), c.found) << c.typed;
        if (c.found) {
            EXPECT_EQ(clients.field("CLIENT").asInteger(), QString::fromLatin1(c.typed).trimmed().toInt());
        }
    }
    clients.close();
    EXPECT_TRUE(findClientByCode(clients, "7")) << "a closed dataset is opened first";
    // None of these cases, found or not, may raise an error message.
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join('\n').toStdString();
}
