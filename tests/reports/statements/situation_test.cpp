// The client's account as the database keeps it: the movements of SITUATION_CLIENT and the
// situation SITUATIONCLIENT computes from them, read through the program's dataset layer.
#include "client_fixture.h"

#include "db/dataset.h"

#include <gtest/gtest.h>

namespace {

struct SituationTest : ::testing::Test {
    TestDatabase base;
    void SetUp() override { addClientMovements(base); }

    std::unique_ptr<db::Dataset> select(const QString& sql, const QList<std::pair<QString, QVariant>>& params = {})
    {
        auto q = std::make_unique<db::Dataset>(base.connection(), QStringLiteral("Test"));
        q->setSql(sql);
        for (const auto& [n, v] : params)
            q->setParam(n, v);
        q->open();
        q->fetchAll();
        return q;
    }
};

} // namespace

// Each kind of movement lands with its code, its side and, for a cheque, its due date; the
// credit note spent in a payment and the invoiced work are not counted twice.
TEST_F(SituationTest, EveryMovementHasItsKindAndItsSide)
{
    auto q = select("select typee, numero, datee, dateeeche, piece, debit, credit, encours, echeance "
                    "from situation_client where client = :c order by datee, typee, numero, credit",
                    {{"c", 1}});
    QStringList rows;
    for (int r = 0; r < q->rowCount(); ++r) {
        q->setCurrentRow(r);
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                    .arg(q->value("TYPEE").toInt())
                    .arg(q->value("NUMERO").toInt())
                    .arg(q->value("DATEE").toDate().toString("yyyy-MM-dd"))
                    .arg(q->value("DATEEECHE").toDate().toString("yyyy-MM-dd"))
                    .arg(q->value("PIECE").toString())
                    .arg(q->value("DEBIT").toDouble())
                    .arg(q->value("CREDIT").toDouble())
                    .arg(q->value("ENCOURS").toDouble())
                    .arg(q->value("ECHEANCE").toDouble());
    }
    const QStringList expected = {
        "3 1 2026-09-15 2026-09-15 Solde Initial 500 0 0 0",
        "4 1 2026-09-20 2026-09-20 Espèce CAISSE 0 500 0 0",
        "2 1 2026-10-05 2026-10-05  1190 0 0 0",
        "5 1 2026-10-20 2026-10-20  0 100 0 0",
        "6 1 2026-10-25 2026-10-25  0 0 80 0",
        "7 2 2026-10-28 2026-11-15 Chèque BIAT 1001 0 300 0 300",
        "2 2 2026-11-10 2026-11-10  535 0 0 0",
        "6 2 2026-11-12 2026-11-12  0 0 40 0",
        "4 3 2026-11-20 2026-11-20 Remise CAISSE 0 20 0 0",
        "4 3 2026-11-20 2026-11-20 Espèce CAISSE 0 180 0 0",
        "7 3 2026-11-20 2027-01-10 Chèque STB 2002 0 400 0 400",
        "2 3 2026-12-15 2026-12-15  357 0 0 0",
    };
    EXPECT_EQ(rows, expected) << rows.join("\n").toStdString();

    auto unpaid = select("select typee, debit, credit from situation_client where client = 3 and typee = 8");
    ASSERT_EQ(unpaid->rowCount(), 1);
    EXPECT_EQ(unpaid->value("DEBIT").toDouble(), 50) << "a returned instrument is owed again";
}

// The situation at a date, as the payment screen executes it, is the balance, the work not yet
// invoiced and the instruments still to fall due after that date.
TEST_F(SituationTest, TheSituationAtADateCountsWhatIsDatedUpToIt)
{
    const struct {
        int client;
        QDate date;
        double solde, encours, echeance;
    } cases[] = {
        {1, {2026, 9, 1}, 0, 0, 0},
        {1, {2026, 10, 31}, 790, 80, 300},
        {1, {2026, 11, 10}, 1325, 80, 300}, // an invoice dated that very day
        {1, {2026, 11, 15}, 1325, 120, 0},  // the first cheque falls due that very day
        {1, {2026, 11, 30}, 725, 120, 400},
        {2, {2026, 11, 30}, 0, 0, 100},
        {2, {2027, 1, 31}, 0, 0, 0},
        {3, {2026, 12, 31}, 50, 0, 0},
        {99, {2026, 11, 30}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const QString at = QStringLiteral("client %1 at %2").arg(c.client).arg(c.date.toString("dd/MM/yyyy"));
        auto q = select("execute procedure SITUATIONCLIENT :VCLIENT, :VDATELE", {{"VCLIENT", c.client}, {"VDATELE", c.date}});
        ASSERT_EQ(q->rowCount(), 1) << at.toStdString();
        EXPECT_DOUBLE_EQ(q->value("VSOLDE").toDouble(), c.solde) << at.toStdString();
        EXPECT_DOUBLE_EQ(q->value("VENCOURS").toDouble(), c.encours) << at.toStdString();
        EXPECT_DOUBLE_EQ(q->value("VECHEANCE").toDouble(), c.echeance) << at.toStdString();

        auto s = select("select vsolde from SITUATIONCLIENT(:VCLIENT, :VDATELE)", {{"VCLIENT", c.client}, {"VDATELE", c.date}});
        ASSERT_EQ(s->rowCount(), 1) << "selectable as well: " << at.toStdString();
        EXPECT_DOUBLE_EQ(s->value("VSOLDE").toDouble(), c.solde) << at.toStdString();
    }
}
