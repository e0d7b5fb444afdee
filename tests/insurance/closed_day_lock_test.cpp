// A piece dated on a closed day cannot be changed or deleted, whoever writes (plain SQL or the
// program's datasets), except what payments and cash sheets keep on it; opening the day again
// lifts the lock.
#include "db/error.h"
#include "db/statement.h"
#include "screen_fixture.h"

#include <QSet>

namespace {

// Runs the action and returns the db::Error it throws. If it throws nothing, it returns an error
// whose message is "(no error)", so success and refusal are both checked through the message.
// Exceptions of any other type pass through.
db::Error failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const db::Error& e) {
        return e;
    }
    return db::Error(QStringLiteral("(no error)"));
}

// Refusals caused by the lock start with this text, and the assertions below only check the start
// of the message.
const QString locked = QStringLiteral("Journée Clôturée");

// Every test starts from receipt 900, dated 2 March 2026, whose day has a cloture row holding 'O'.
struct ClosedDayLockTest : ScreenTest {
    void SetUp() override
    {
        // A premium receipt of 2 March 2026, a closed day, without lines.
        base.exec("insert into clifacture (nfacture, ntype, datele, client, identite, htaxe, tva, timbre, regle, "
                  "numeropolice, primes, selection) values (900, 1, '2026-03-02', 1, 'LABORATOIRES YASMINE', 100, 0, "
                  "0.6, 0, 'POL-1', 100, 'N')");
        // This row is what closes the day; the last test deletes it to reopen the day.
        base.exec("insert into cloture (datele, cloture) values ('2026-03-02', 'O')");
    }

    // Each stored column of CLIFACTURE with an assignment that changes its value on the receipt.
    std::vector<std::pair<QString, QString>> changes()
    {
        // Reads the column list from the system tables. Computed columns are left out because an
        // update cannot assign them. Rows come in field-position order, so the traced failures
        // appear in the table's own column order.
        db::Statement q(base.connection(),
                        "select trim(rf.rdb$field_name), f.rdb$field_type from rdb$relation_fields rf "
                        "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                        "where rf.rdb$relation_name = 'CLIFACTURE' and f.rdb$computed_blr is null "
                        "order by rf.rdb$field_position");
        q.open();
        std::vector<std::pair<QString, QString>> out;
        while (q.next()) {
            const QString column = q.value(0).toString();
            const int type = q.value(1).toInt();
            QString value;
            // The type code picks an expression that always differs from the current value: a flip
            // between 'Z' and 'Y', one day added to the date (or to 1 January 2026 when null), a
            // fixed text, or one added (0 + 1 when null).
            if (type == 14 || type == 37)
                value = QStringLiteral("case when %1 = 'Z' then 'Y' else 'Z' end");
            else if (type == 35 || type == 12)
                value = QStringLiteral("coalesce(%1, cast('2026-01-01' as date)) + 1");
            else if (type == 261)
                value = QStringLiteral("'un autre texte' || left('%1', 0)");
            else
                value = QStringLiteral("coalesce(%1, 0) + 1");
            // `arg` replaces every %1 with the column name, so a column C in the last branch
            // becomes "coalesce(C, 0) + 1". In the text branch the name only lands inside
            // left(..., 0), which adds no characters.
            out.emplace_back(column, value.arg(column));
        }
        q.closeCursor();
        return out;
    }
};

} // namespace

TEST_F(ClosedDayLockTest, EveryColumnButThoseOfPaymentsAndSheetsIsLockedEvenBySql)
{
    const QSet<QString> kept = {"REGLE", "IMPUTATION", "SELECTION", "NUMEROFEUILLE", "DATEPAIEMENT",
                                "NUMBORDEREAUCOMPAGNIE"};
    const auto all = changes();
    // Guards the loop: if the catalogue query returned few or no columns, the loop would pass
    // without testing anything.
    ASSERT_GT(all.size(), 60u);
    for (const auto& [column, value] : all) {
        SCOPED_TRACE(column.toStdString());
        // Casting to varchar(200) lets the value be compared as text whatever the column's type.
        const QString before = scalar("select cast(" + column + " as varchar(200)) from clifacture where nfacture = 900")
                                   .toString();
        const db::Error e = failureOf([&] {
            base.exec(QStringLiteral("update clifacture set %1 = %2 where nfacture = 900").arg(column, value));
        });
        // Columns in the kept set belong to payments and cash sheets, so their update must go
        // through on a closed day.
        if (kept.contains(column)) {
            EXPECT_EQ(e.message(), "(no error)") << e.detail().toStdString();
        } else {
            EXPECT_EQ(e.kind(), db::ErrorKind::RuleRefused) << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(locked)) << e.message().toStdString();
            // A refused update must also leave the stored value as it was.
            EXPECT_EQ(scalar("select cast(" + column + " as varchar(200)) from clifacture where nfacture = 900")
                          .toString(),
                      before);
        }
    }
    // Neither deleted, nor changed through a line of its own.
    EXPECT_TRUE(failureOf([&] { base.exec("delete from clifacture where nfacture = 900"); }).message().startsWith(locked));
    // A new line for a locked receipt is refused as well, so the receipt cannot be changed through
    // its details.
    EXPECT_TRUE(failureOf([&] {
                    base.exec("insert into clifacturedetail (nfacture, lg, article, quantite, prix, tva) "
                              "values (900, 1, 'X', 1, 50, 0)");
                }).message().startsWith(locked));
    EXPECT_EQ(scalar("select count(*) from clifacture where nfacture = 900").toInt(), 1);
    EXPECT_EQ(scalar("select count(*) from clifacturedetail where nfacture = 900").toInt(), 0);

    // A payment allocated to it, and its client's code changed: the receipt follows both.
    base.exec("insert into clientreg (nreglement, datele, client, totalreg) values (90, '2026-03-10', 1, 50)");
    base.exec("insert into clientregfact (nreglement, lg, nfacture, imputation) values (90, 1, 900, 50)");
    // The loop's accepted update already raised REGLE from 0 to 1, so allocating 50 gives 51.
    EXPECT_DOUBLE_EQ(scalar("select regle from clifacture where nfacture = 900").toDouble(), 51.0);
    // Changing the client's code carries over to the receipt even though its day is closed.
    base.exec("update client set client = 91 where client = 1");
    EXPECT_EQ(scalar("select client from clifacture where nfacture = 900").toInt(), 91);

    // Opened again, the day lets it go.
    base.exec("delete from cloture where datele = '2026-03-02'");
    base.exec("update clifacture set htaxe = 120 where nfacture = 900");
    // The allocation row is removed before the receipt it points to.
    base.exec("delete from clientregfact where nfacture = 900");
    base.exec("delete from clifacture where nfacture = 900");
    EXPECT_EQ(scalar("select count(*) from clifacture where nfacture = 900").toInt(), 0);
}

TEST_F(ClosedDayLockTest, TheInvoicesDatasetIsRefusedAndKeepsWhatWasTyped)
{
    // An 'N' row puts 3 March in the cloture table without closing it.
    base.exec("insert into cloture (datele, cloture) values ('2026-03-03', 'N')");
    base.exec("insert into clifacture (nfacture, ntype, datele, client, htaxe) values (901, 1, '2026-03-03', 1, 10)");
    db::Dataset& invoices = ds("ifacture");
    invoices.open();
    ASSERT_TRUE(invoices.locate("NFACTURE", 900));
    invoices.edit();
    invoices.setValue("PRIMES", 250.0);
    db::Error e = failureOf([&] { invoices.post(); });
    EXPECT_EQ(e.kind(), db::ErrorKind::RuleRefused);
    EXPECT_TRUE(e.message().startsWith(locked)) << e.message().toStdString();
    // After the refused post the dataset stays in Edit with the typed 250, so the user can still
    // see it.
    EXPECT_EQ(invoices.state(), db::Dataset::State::Edit) << "what was typed stays to be seen";
    EXPECT_DOUBLE_EQ(invoices.field("PRIMES").asDouble(), 250.0);
    // Cancel drops the typed value before the delete is tried on the same receipt.
    invoices.cancel();
    e = failureOf([&] { invoices.remove(); });
    EXPECT_TRUE(e.message().startsWith(locked)) << e.message().toStdString();
    // Neither the post nor the delete reached the database, so the premium is still the 100 from
    // SetUp.
    EXPECT_DOUBLE_EQ(scalar("select primes from clifacture where nfacture = 900").toDouble(), 100.0);

    // A day whose row holds "N" is open.
    ASSERT_TRUE(invoices.locate("NFACTURE", 901));
    invoices.edit();
    invoices.setValue("PRIMES", 7.0);
    invoices.post();
    EXPECT_DOUBLE_EQ(scalar("select primes from clifacture where nfacture = 901").toDouble(), 7.0);
}
