// The demonstration insurance agency: its code lists, contracts, claims, receipts, cash sheet and
// closed days; the claims and receipts reports written by the command line and read back from their
// files, their totals against the database; and the receipts of its closed day locked even against
// plain SQL.
#include "claims_report.h"
#include "insurance_reports.h"
#include "command_run.h"
#include "db/error.h"
#include "db/statement.h"
#include "readers.h"
#include "test_database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct InsuranceDemoTest : ::testing::Test {
    TestDatabase base{TestDatabase::Content::DemoAssurance};
    QTemporaryDir dir;

    // Registers the reports that `runReport` calls below by name.
    void SetUp() override { insurance::registerInsuranceReports(); }

    QVariant scalar(const QString& sql)
    {
        db::Statement st(base.connection(), sql);
        st.open();
        const QVariant v = st.next() ? st.value(0) : QVariant();
        st.closeCursor();
        return v;
    }

    // Runs the claims report from the command line for a dd/MM/yyyy period and requires exit
    // status 0. It returns every page's text joined by form feeds, with each run of whitespace
    // turned into one space by `simplified`, so expected lines can be searched as single-spaced
    // text.
    QString claimsReport(const QString& from, const QString& to)
    {
        const QString path = dir.filePath(QStringLiteral("sinistres.pdf"));
        const ProgramRun r = runReport({base.path(), "sinistres", "--from", from, "--to", to, "--out", path});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return pdfPages(path).join("\f").simplified();
    }
};

// "1 234.500" as the report prints it, with the plain space the text extraction gives.
QString amount(double value)
{
    // Inserts a space every three digits, moving left from the decimal point. For 1234567 the text
    // is "1234567.000": a space is inserted at 4, then at 1, giving "1 234 567.000". A value below
    // 1000 gets no space.
    QString digits = QString::number(value, 'f', 3);
    for (qsizetype i = digits.indexOf('.') - 3; i > 0; i -= 3)
        digits.insert(i, ' ');
    return digits;
}

} // namespace

TEST_F(InsuranceDemoTest, TheAgencyHasItsListsContractsClaimsAndClosedDays)
{
    // Each list, the contracts, the claims, the closed days and the receipts on closed days must
    // hold at least two rows.
    for (const char* count : {"select count(*) from famillecontrat", "select count(*) from typecontrat",
                              "select count(*) from branche", "select count(*) from risque",
                              "select count(*) from contratabonnement", "select count(*) from sinistre",
                              "select count(*) from cloture where cloture = 'O'",
                              "select count(*) from clifacture f where exists (select 1 from cloture c "
                              "where c.datele = f.datele and c.cloture = 'O')"})
        EXPECT_GE(scalar(count).toInt(), 2) << count;
    // A risk's family is one of the families.
    EXPECT_EQ(scalar("select count(*) from risque r where not exists (select 1 from famillecontrat f "
                     "where f.code = r.famille)").toInt(), 0);
}

TEST_F(InsuranceDemoTest, TheClaimsReportPrintsThePeriodsClaimsAndTheirTotal)
{
    // Each period appears twice: as the report takes it and in ISO form for the SQL totals. The
    // two periods overlap in February and March.
    const struct {
        const char* from;
        const char* to;
        const char* sqlFrom;
        const char* sqlTo;
    } periods[] = {{"01/01/2026", "31/03/2026", "2026-01-01", "2026-03-31"},
                   {"01/02/2026", "30/04/2026", "2026-02-01", "2026-04-30"}};
    for (const auto& p : periods) {
        SCOPED_TRACE(p.from);
        const QString where = QStringLiteral(" from sinistre where datesinistre between '%1' and '%2'")
                                  .arg(QLatin1String(p.sqlFrom), QLatin1String(p.sqlTo));
        const double total = scalar("select sum(montant)" + where).toDouble();
        // A zero total would make the total check below prove nothing about the period's claims.
        ASSERT_GT(total, 0);
        const QString text = claimsReport(p.from, p.to);
        EXPECT_TRUE(text.contains("Etat des Sinistres")) << text.toStdString();
        // The total line reads, for example, "Total Sinistres 1 234.500" after whitespace is
        // collapsed.
        EXPECT_TRUE(text.contains(QStringLiteral("Total Sinistres %1").arg(amount(total)))) << text.toStdString();
        // Each claim of the period on its line, none other.
        db::Statement claims(base.connection(), "select police, montant, datesinistre from sinistre");
        claims.open();
        while (claims.next()) {
            const QDate day = claims.value(2).toDate();
            // Each claim's date is on the report exactly when it falls within the period, bounds
            // included; the amount is only checked for claims inside it.
            const bool inPeriod = day >= QDate::fromString(p.sqlFrom, Qt::ISODate) && day <= QDate::fromString(p.sqlTo, Qt::ISODate);
            EXPECT_EQ(text.contains(day.toString("dd/MM/yyyy")), inPeriod) << day.toString().toStdString();
            if (inPeriod) {
                EXPECT_TRUE(text.contains(amount(claims.value(1).toDouble()))) << claims.value(0).toString().toStdString();
            }
        }
    }
}

TEST_F(InsuranceDemoTest, AReceiptOfAClosedDayIsNeitherChangedNorDeletedEvenBySql)
{
    // The earliest closed day, passed to each query as a subquery.
    const QString closedDay = QStringLiteral("(select min(datele) from cloture where cloture = 'O')");
    const int receipts = scalar("select count(*) from clifacture where datele = " + closedDay).toInt();
    ASSERT_GE(receipts, 1);
    const double primes = scalar("select sum(primes) from clifacture where datele = " + closedDay).toDouble();
    // Both the update and the delete must throw. If `exec` returns, the failure names the
    // statement that got through.
    for (const QString& sql : {"update clifacture set primes = primes + 10 where datele = " + closedDay,
                               "delete from clifacture where datele = " + closedDay}) {
        try {
            base.exec(sql);
            ADD_FAILURE() << "not refused: " << sql.toStdString();
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.message().startsWith("Journée Clôturée")) << e.message().toStdString();
        }
    }
    EXPECT_EQ(scalar("select count(*) from clifacture where datele = " + closedDay).toInt(), receipts);
    EXPECT_DOUBLE_EQ(scalar("select sum(primes) from clifacture where datele = " + closedDay).toDouble(), primes);
}

TEST_F(InsuranceDemoTest, EveryReceiptIsItsPremiumTaxesAndFeesAndNoneOnASheetKeepsItsMark)
{
    EXPECT_GE(scalar("select count(distinct client) from clifacture where datele between '2026-01-01' and '2026-01-31'")
                  .toInt(),
              3);
    // Each receipt's amount before tax must equal premium plus tax plus fees, within 0.0005, which
    // absorbs rounding at three decimals.
    EXPECT_EQ(scalar("select count(*) from clifacture where abs(htaxe - (primes + taxe + fraisquittance)) > 0.0005").toInt(),
              0);
    EXPECT_GE(scalar("select count(*) from clifacture where numerofeuille is not null").toInt(), 2);
    EXPECT_EQ(scalar("select count(*) from clifacture where numerofeuille is not null and selection = 'O'").toInt(), 0);
    // `is distinct from` treats two nulls as equal, so a receipt and its sheet that both lack a
    // payment date still match.
    EXPECT_EQ(scalar("select count(*) from clifacture c join feuillecaisse f on f.numero = c.numerofeuille "
                     "where c.datepaiement is distinct from f.datepaiement "
                     "or c.numbordereaucompagnie is distinct from f.numerobordereau").toInt(),
              0)
        << "a sheet's receipts carry its payment";
    EXPECT_EQ(scalar("select count(*) from clifacture f where exists (select 1 from cloture c where c.datele = f.datele "
                     "and c.cloture = 'O') and f.numerofeuille is not null").toInt(),
              2)
        << "the closed 15 January's receipts are on the sheet";
}

TEST_F(InsuranceDemoTest, TheReceiptsReportPrintsThePeriodsTotals)
{
    const QString path = dir.filePath(QStringLiteral("quittances.pdf"));
    const ProgramRun r = runReport({base.path(), "quittances", "--from", "01/01/2026", "--to", "31/01/2026", "--out", path});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString text = pdfPages(path).join("\f").simplified();
    EXPECT_TRUE(text.contains("Etat des Quittances")) << text.toStdString();
    const QString where = QStringLiteral(" from clifacture where datele between '2026-01-01' and '2026-01-31'");
    QStringList sums;
    for (const char* column : {"primes", "taxe", "fraisquittance", "timbre", "total"})
        sums << amount(scalar(QStringLiteral("select sum(%1)").arg(QLatin1String(column)) + where).toDouble());
    // After "Totaux" come the five January sums, in the column order listed, each formatted by
    // `amount`.
    EXPECT_TRUE(text.contains("Totaux " + sums.join(' '))) << sums.join(' ').toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains("5401") && text.contains("5410") && !text.contains("5521")) << "January's receipts only";

    // With no --to given, the report must exit with status 1.
    const ProgramRun bad = runReport({base.path(), "quittances", "--from", "31/01/2026", "--out", path});
    EXPECT_EQ(bad.status, 1);
}

TEST_F(InsuranceDemoTest, TheCashSheetPrintsItsReceiptsAndTheirTotal)
{
    const QString path = dir.filePath(QStringLiteral("feuille.pdf"));
    const ProgramRun r = runDocument("feuille-caisse", {base.path(), "1", "--out", path});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString text = pdfPages(path).join("\f").simplified();
    EXPECT_TRUE(text.contains("Feuille de Caisse N°: 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("BRD-2026-001")) << text.toStdString();
    // Exactly the sheet's receipts.
    db::Statement receipts(base.connection(), "select numquittance, numerofeuille from clifacture");
    receipts.open();
    while (receipts.next())
        EXPECT_EQ(text.contains(receipts.value(0).toString()), receipts.value(1).toInt() == 1)
            << receipts.value(0).toString().toStdString();
    receipts.closeCursor();
    const double total = scalar("select sum(total) from clifacture where numerofeuille = 1").toDouble();
    EXPECT_TRUE(text.contains("Total Quittances: " + amount(total))) << amount(total).toStdString() << "\n"
                                                                       << text.toStdString();
    EXPECT_TRUE(text.contains("Total Primes: " + amount(scalar("select sum(primes) from clifacture "
                                                                 "where numerofeuille = 1").toDouble())))
        << text.toStdString();

    // An unknown sheet number exits with status 1 and names the number in the error text.
    const ProgramRun unknown = runDocument("feuille-caisse", {base.path(), "99", "--out", path});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.contains("feuille de caisse inconnue : 99")) << unknown.err.toStdString();
}
