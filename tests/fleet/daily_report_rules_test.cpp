// The rules of the daily reports' tables, through the program's own datasets: a new report's
// number and defaults, an expense dated and tied to its report's truck (and following it), a
// report without trailer taking its first towing leg's.
#include "columns.h"
#include "db/dataset.h"
#include "screen_fixture.h"

#include <QDate>

namespace {

namespace r = col::rapportjournalier;

// Report 4, dated 2026-03-01 for truck TRK-A, is the master that the expense and leg datasets are
// opened against.
struct DailyReportRulesTest : ScreenTest {
    db::Dataset& reports = ds("irapport");
    db::Dataset& expenses = ds("IdepensesCamion");
    db::Dataset& legs = ds("irapportdetail");

    void SetUp() override
    {
        base.exec("insert into rapportjournalier (numero, datele, camion) values (4, '2026-03-01', 'TRK-A')");
        reports.open();
    }

    // The lines are filtered by their first parameter, so they are closed and reopened to load one
    // report's lines.
    void openLines(db::Dataset& lines, int number)
    {
        lines.close();
        lines.setParam(0, number);
        lines.open();
    }
};

} // namespace

TEST_F(DailyReportRulesTest, ANewReportIsNumberedAndDatedWithItsFiguresAtZero)
{
    reports.append();
    // The new report takes the number after the highest stored one, here 4 + 1 = 5.
    EXPECT_EQ(reports.value(r::NUMERO).toInt(), 5);
    EXPECT_EQ(reports.value(r::DATELE).toDate(), QDate::currentDate());
    for (const char* zero : {"CARTE", "TICKET", "GASOILLITRE", "INDEXPRECEDENT", "INDEXKM"})
        EXPECT_EQ(reports.value(zero), QVariant(0.0)) << zero;
    reports.setValue(r::CAMION, "TRK-B");
    reports.post();
    // The zero in INDEXKM is stored as 0, not left null.
    EXPECT_EQ(scalar("select count(*) from rapportjournalier where numero = 5 and indexkm = 0").toInt(), 1);
}

TEST_F(DailyReportRulesTest, ExpensesCarryTheirReportsTruckAndDateAndFollowThem)
{
    ASSERT_TRUE(reports.locate(r::NUMERO, 4));
    openLines(expenses, 4);
    expenses.append();
    EXPECT_EQ(expenses.value("LG").toInt(), 1);
    EXPECT_EQ(expenses.value("DATELE").toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(expenses.value("MONTANT"), QVariant(0.0));
    expenses.setValue("LIBELLEDEPENSE", "PEAGE");
    expenses.post();
    EXPECT_EQ(scalar("select camion from depensecamion where numero = 4"), "TRK-A");

    // Changing the report's truck and date carries both into its existing expense.
    reports.edit();
    reports.setValue(r::CAMION, "TRK-C");
    reports.setValue(r::DATELE, QDate(2026, 3, 9));
    reports.post();
    EXPECT_EQ(scalar("select camion from depensecamion where numero = 4"), "TRK-C");
    EXPECT_EQ(scalar("select datele from depensecamion where numero = 4").toDate(), QDate(2026, 3, 9));
}

TEST_F(DailyReportRulesTest, AReportWithoutTrailerTakesItsFirstTowingLegs)
{
    ASSERT_TRUE(reports.locate(r::NUMERO, 4));
    openLines(legs, 4);
    // The first leg has no trailer, so the report takes REM-1 from the second leg, not REM-2 from
    // the last.
    for (const char* trailer : {"", "REM-1", "REM-2"}) {
        legs.append();
        legs.setValue("LIEUDEPART", "DEPOT");
        legs.setValue("TRACTAGEREMNUM", QString::fromLatin1(trailer));
        legs.post();
    }
    EXPECT_EQ(scalar("select remorque from rapportjournalier where numero = 4"), "REM-1");
    // These changes go through plain SQL. With REM-9 named on the report, changing a leg's trailer
    // afterwards must not replace it.
    base.exec("update rapportjournalier set remorque = 'REM-9' where numero = 4");
    base.exec("update rapportdetail set tractageremnum = 'REM-2' where numero = 4 and lg = 1");
    EXPECT_EQ(scalar("select remorque from rapportjournalier where numero = 4"), "REM-9") << "a trailer named stays";
}
