// The printed inspection visit, written by `talvo-admin visite-materiel` for the demonstration
// carrier's visits and read back with pdftotext: the header from the visit's own row (also for a
// visit without controls), the odometer, and the controls in their order with their observations.
#include "command_run.h"
#include "db/statement.h"
#include "fleet_reports.h"
#include "readers.h"
#include "test_database.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own demonstration carrier database and temporary folder; SetUp registers the
// fleet reports before any run, so that runDocument can find "visite-materiel".
struct VisitPrintTest : ::testing::Test {
    TestDatabase base{TestDatabase::Content::DemoTransport};
    QTemporaryDir dir;

    void SetUp() override { fleet::registerFleetReports(); }

    // Passes the database path, the visit number and the output path. It returns the exit status
    // and error text rather than checking them, so that the refusal test can expect failure.
    ProgramRun run(const QString& number, const QString& file)
    {
        return runDocument("visite-materiel", {base.path(), number, "--out", dir.filePath(file)});
    }

    // Prints visite<n>.pdf, expects exit status 0, and joins the pages with form feeds so that the
    // searches below see the whole print as one text.
    QString print(int number)
    {
        const QString file = QStringLiteral("visite%1.pdf").arg(number);
        const ProgramRun r = run(QString::number(number), file);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return pdfPages(dir.filePath(file)).join("\f");
    }

    // Keeps only the first two columns of each row, so every query given to it must select at
    // least two; the ones here select exactly two.
    QList<QStringList> rows(const QString& sql)
    {
        QList<QStringList> out;
        db::Statement st(base.connection(), sql);
        st.open();
        while (st.next()) {
            QStringList row;
            for (int i = 0; i < 2; ++i)
                row << st.value(i).toString();
            out << row;
        }
        return out;
    }
};

// Looks for the label, then spaces or tabs only (never a line break), then the value, then
// whitespace or the end of the text. A value "12" therefore does not match "125", and a value on
// the next line does not count. Both parts are escaped so that spaces and dots match literally.
bool shows(const QString& text, const QString& label, const QString& value)
{
    const QRegularExpression re(QRegularExpression::escape(label) + "[ \\t]+" + QRegularExpression::escape(value)
                                + "(\\s|$)");
    return re.match(text).hasMatch();
}

} // namespace

TEST_F(VisitPrintTest, EachDemonstrationVisitPrintsItsHeaderOdometerAndControlsInOrder)
{
    const QList<QStringList> visits =
        rows("select numero, camion from visitemateriel order by numero");
    ASSERT_EQ(visits.size(), 2);
    bool sawEmpty = false;
    for (const QStringList& visit : visits) {
        const int number = visit[0].toInt();
        SCOPED_TRACE(number);
        const QString text = print(number);
        EXPECT_TRUE(text.contains(QStringLiteral("Visite Matériel N° %1").arg(number))) << text.toStdString();
        EXPECT_TRUE(shows(text, "Camion:", visit[1])) << text.toStdString();
        // The header comes from the visit's own row rather than its details, so a visit without
        // controls still has one. The cast drops any fraction of the odometer.
        const QList<QStringList> header = rows(QStringLiteral("select responsable, cast(indexcompteur as integer) "
                                                              "from visitemateriel where numero = %1")
                                                   .arg(number));
        EXPECT_TRUE(shows(text, "Responsable:", header[0][0])) << text.toStdString();
        QString odometer = header[0][1];
        // Groups the digits by three from the right: "125430" becomes "125 430", and "1254300"
        // becomes "1 254 300". Because the loop stops before position 0, no leading space is
        // added.
        for (int i = odometer.size() - 3; i > 0; i -= 3)
            odometer.insert(i, ' ');
        EXPECT_TRUE(shows(text, "Index Compteur:", odometer)) << text.toStdString();

        // Each control on its line with its observation, in the order of the lines.
        const QList<QStringList> controls = rows(QStringLiteral("select typecontrole, observations "
                                                                "from visitematerieldetail where numero = %1 order by lg")
                                                     .arg(number));
        // Each search starts where the previous control matched, so the controls must appear in
        // the order of lg and not merely somewhere in the text.
        qsizetype from = 0;
        for (const QStringList& control : controls) {
            const QRegularExpression line(QRegularExpression::escape(control[0]) + "\\s+"
                                          + QRegularExpression::escape(control[1]));
            const QRegularExpressionMatch m = line.match(text, from);
            ASSERT_TRUE(m.hasMatch()) << control.join(" / ").toStdString() << "\n" << text.toStdString();
            from = m.capturedEnd();
        }
        // For a visit with no controls the loop above runs zero times; only the header checks
        // apply to it.
        sawEmpty = sawEmpty || controls.isEmpty();
    }
    EXPECT_TRUE(sawEmpty) << "the demonstration has a visit without controls";
}

TEST_F(VisitPrintTest, AnUnknownVisitIsRefusedInFrench)
{
    // The demonstration has no visit 99.
    const ProgramRun r = run("99", "x.pdf");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("visite matériel inconnue : 99")) << r.err.toStdString();
}
