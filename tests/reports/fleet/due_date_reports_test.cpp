// The vehicles' due-date reports, written by the report command and read back from the files: a
// vehicle is listed when any date it prints falls in the period, whichever it is.
#include "command_run.h"
#include "db/statement.h"
#include "due_date_reports.h"
#include "fleet_reports.h"
#include "readers.h"
#include "test_database.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixture: a fresh TestDatabase per test, seven trucks and two trailers whose date columns decide
// whether they fall in March 2026.
struct DueDateReportsTest : ::testing::Test {
    TestDatabase base;
    QTemporaryDir dir;

    void SetUp() override
    {
        // The report commands must be registered before write() runs them by name.
        fleet::registerFleetReports();
        // One truck per printed date in March, one with its dates in April only, one with none.
        const char* trucks[] = {
            "'TRK-VISITE', '2026-03-02', null, null, null, null",
            "'TRK-ASSUR', null, '2026-03-31', null, null, null",
            "'TRK-TAXE', null, null, '2026-03-15', null, null",
            "'123 TUN 456789A', null, null, null, '2026-03-01', null", // 15 characters, equipment inspection only
            "'TRK-CARTE', null, null, null, null, '2026-03-20'",      // operating card only
            "'TRK-AVRIL', '2026-04-01', '2026-04-02', '2026-02-28', '2026-04-03', '2026-04-30'",
            "'TRK-SANS', null, null, null, null, null",
        };
        // Each string is spliced whole into the values list, so nulls and quotes stay as written.
        for (const char* t : trucks)
            base.exec(QStringLiteral("insert into camion (matricule, datevisite, dateassurance, echeancetaxe, "
                                     "visitemateriel, echeancecarte) values (%1)").arg(QString::fromLatin1(t)));
        // REM-MARS has only an equipment inspection in March and REM-AVRIL only an insurance date
        // in April, so March lists REM-MARS alone.
        base.exec("insert into remorque (matricule, datevisite, visitemateriel) values ('REM-MARS', null, '2026-03-10')");
        base.exec("insert into remorque (matricule, dateassurance) values ('REM-AVRIL', '2026-04-10')");
    }

    // Runs a due-date report for the period and returns the file's path, so the caller picks the
    // PDF or spreadsheet reader; only the extension differs between those runs.
    QString write(const QString& report, const QString& file, const QString& from, const QString& to)
    {
        const QString path = dir.filePath(file);
        const ProgramRun r = runReport({base.path(), report, "--from", from, "--to", to, "--out", path});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return path;
    }

    // The vehicles the database has with any of the dates in the period.
    QSet<QString> expected(const QString& table, const QStringList& dates)
    {
        // One "between" per date column, joined with "or": a vehicle counts when any one of its
        // dates is in March, the rule the reports are checked against.
        QStringList any;
        for (const QString& d : dates)
            any << d + " between '2026-03-01' and '2026-03-31'";
        db::Statement st(base.connection(), QStringLiteral("select matricule from %1 where %2").arg(table, any.join(" or ")));
        st.open();
        QSet<QString> names;
        while (st.next())
            names << st.value(0).toString().trimmed();
        return names;
    }
};

// The registrations the report printed at the start of its lines.
QSet<QString> printed(const QString& text, const QString& prefix)
{
    QSet<QString> names;
    // Matches a prefixed registration at the start of a line, or the one registration that
    // contains spaces, which \S* could not match past its first space.
    const QRegularExpression line(QStringLiteral("^\\s*(%1\\S*|123 TUN 456789A)\\s").arg(prefix),
                                  QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(text); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

} // namespace

TEST_F(DueDateReportsTest, TheTruckReportListsExactlyTheTrucksWithAPrintedDateInThePeriod)
{
    // Dates are given as dd/MM/yyyy here and as yyyy-MM-dd in the trailer test, so the command
    // takes both forms.
    const QString text = pdfPages(write("echeances-camions", "camions.pdf", "01/03/2026", "31/03/2026")).join("\f");
    EXPECT_TRUE(text.contains("Etat des Echéances Camions"));
    // simplified() collapses line breaks and runs of spaces, so the period reads as one phrase
    // however the page lays it out.
    EXPECT_TRUE(text.simplified().contains("Du : 01/03/2026 Au : 31/03/2026")) << text.toStdString();
    for (const char* heading : {"Camion", "Date Visite", "Date Assurance", "Taxe", "Matériel", "Carte", "Expl."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
    EXPECT_TRUE(text.contains("Page 1"));
    const QSet<QString> listed = printed(text, "TRK");
    EXPECT_EQ(listed, expected("camion", {"datevisite", "dateassurance", "echeancetaxe", "visitemateriel", "echeancecarte"}));
    // Five of the seven trucks: TRK-AVRIL and TRK-SANS have no date in March.
    EXPECT_EQ(listed.size(), 5);
    EXPECT_TRUE(listed.contains("TRK-CARTE")) << "an operating card running out is a due date";
    EXPECT_TRUE(listed.contains("123 TUN 456789A")) << "an equipment inspection is a due date";
    // Each truck's dates, in order, on its own line.
    EXPECT_TRUE(text.simplified().contains("TRK-ASSUR 31/03/2026 TRK-CARTE 20/03/2026")) << text.toStdString();
}

TEST_F(DueDateReportsTest, TheTrailerReportHasNoOperatingCard)
{
    const QString text = pdfPages(write("echeances-remorques", "remorques.pdf", "2026-03-01", "2026-03-31")).join("\f");
    EXPECT_TRUE(text.contains("Etat des Echéances Remorques"));
    EXPECT_TRUE(text.contains("Remorque"));
    // "Carte" must be absent everywhere, column headings included.
    EXPECT_FALSE(text.contains("Carte"));
    EXPECT_EQ(printed(text, "REM"), expected("remorque", {"datevisite", "dateassurance", "echeancetaxe", "visitemateriel"}));
    // Pins the exact set as well, so an empty report cannot pass just by agreeing with an empty
    // query.
    EXPECT_EQ(printed(text, "REM"), QSet<QString>{"REM-MARS"});
}

TEST_F(DueDateReportsTest, TheSpreadsheetKeepsRegistrationsAsTextAndDatesAsDates)
{
    const QStringList cells = xlsxCells(write("echeances-camions", "camions.xlsx", "01/03/2026", "31/03/2026"));
    const QString all = cells.join('\n');
    // The registration starts with digits but must come back tagged as a string cell, and the card
    // date as a date cell in ISO form.
    EXPECT_TRUE(all.contains(QRegularExpression("\ts\t123 TUN 456789A"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QRegularExpression("\td\t2026-03-20"))) << all.toStdString();
    // The trucks outside the period stay out of the spreadsheet too.
    EXPECT_FALSE(all.contains("TRK-AVRIL"));
    EXPECT_FALSE(all.contains("TRK-SANS"));
}

namespace {

// The demonstration carrier's vehicles, each month of its due dates.
struct DemoDueDatesTest : ::testing::Test {
    // Uses the carrier demonstration data rather than rows inserted by the test, so the expected
    // lists come from queries alone.
    TestDatabase base{TestDatabase::Content::DemoTransport};
    QTemporaryDir dir;

    void SetUp() override { fleet::registerFleetReports(); }

    // Returns the first column of every row of the select, trimmed, in the select's order.
    QStringList column(const QString& sql)
    {
        db::Statement st(base.connection(), sql);
        st.open();
        QStringList values;
        while (st.next())
            values << st.value(0).toString().trimmed();
        return values;
    }
};

} // namespace

TEST_F(DemoDueDatesTest, EachMonthListsExactlyTheVehiclesWithAPrintedDateInIt)
{
    // Each report with its table and its date columns, space-separated, which the loop below turns
    // into the "any date in the month" condition.
    const struct {
        const char* report;
        const char* table;
        const char* dates;
    } reports[] = {
        {"echeances-camions", "camion", "dateassurance datevisite echeancetaxe visitemateriel echeancecarte"},
        {"echeances-remorques", "remorque", "dateassurance datevisite echeancetaxe visitemateriel"},
    };
    const struct {
        const char* from;
        const char* to;
    } months[] = {{"2026-03-01", "2026-03-31"}, {"2026-04-01", "2026-04-30"}, {"2026-06-01", "2026-06-30"}};
    for (const auto& report : reports) {
        const QStringList vehicles = column(QStringLiteral("select matricule from %1").arg(report.table));
        for (const auto& month : months) {
            const QString path = dir.filePath(QStringLiteral("%1-%2.pdf").arg(report.report, month.from));
            // ASSERT stops at the first failed run instead of comparing against a file that was
            // not written.
            const ProgramRun r = runReport({base.path(), report.report, "--from", month.from, "--to", month.to, "--out", path});
            ASSERT_EQ(r.status, 0) << r.err.toStdString();
            const QString text = pdfPages(path).join('\f');
            QStringList listed;
            // A vehicle counts as listed when its registration appears anywhere in the report's
            // text.
            for (const QString& v : vehicles)
                if (text.contains(v))
                    listed << v;
            QStringList any;
            for (const QString& d : QString::fromLatin1(report.dates).split(' '))
                any << QStringLiteral("%1 between '%2' and '%3'").arg(d, month.from, month.to);
            const QStringList due = column(QStringLiteral("select matricule from %1 where %2 order by matricule")
                                               .arg(report.table, any.join(" or ")));
            // The registrations come from an unordered select, so sorting lines them up with the
            // due list, which is ordered by matricule.
            listed.sort();
            EXPECT_EQ(listed, due) << report.report << " " << month.from;
        }
    }
}
