// The printed daily report, written by `talvo-admin rapport-journalier` for each report of the
// demonstration carrier and read back with pdftotext: its header from the report's own row (also
// without legs), its expenses and their total, its distances against the itineraries' and its
// consumption, empty when the index did not move.
#include "command_run.h"
#include "db/statement.h"
#include "fleet_reports.h"
#include "readers.h"
#include "test_database.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixture uses a fresh demonstration transport database and a temporary folder for the PDFs.
// SetUp registers the fleet reports before each test runs the command.
struct DailyReportPrintTest : ::testing::Test {
    TestDatabase base{TestDatabase::Content::DemoTransport};
    QTemporaryDir dir;

    void SetUp() override { fleet::registerFleetReports(); }

    // Writes report `number` to a PDF in the temporary folder and expects status 0. It returns the
    // page texts joined by form feeds, so the whole report can be searched at once.
    QString print(int number)
    {
        const QString path = dir.filePath(QStringLiteral("rapport%1.pdf").arg(number));
        const ProgramRun r = runDocument("rapport-journalier", {base.path(), QString::number(number), "--out", path});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return pdfPages(path).join("\f");
    }

    // Puts `number` in place of %1, runs the query and returns the first column of the first row.
    // With no row it returns an invalid QVariant.
    QVariant scalar(const QString& sql, int number)
    {
        db::Statement st(base.connection(), QString(sql).arg(number));
        st.open();
        return st.next() ? st.value(0) : QVariant();
    }
};

// The label, then on the same line its value and nothing else before it.
bool shows(const QString& text, const QString& label, const QString& value)
{
    // Both parts are escaped, so the dots in amounts match literally. After the value must come a
    // blank or the end of the text. "Total Trajets:  12.50\n" matches the value "12.50", but
    // "12.505" would not.
    const QRegularExpression re(QRegularExpression::escape(label) + "[ \\t]+" + QRegularExpression::escape(value)
                                + "(\\s|$)");
    return re.match(text).hasMatch();
}

QString hundredths(double value)
{
    // Two decimals without grouping, e.g. 12.5 gives "12.50".
    return QString::number(value, 'f', 2);
}

QString thousandths(double value)
{
    // Three decimals, with a blank inserted every three digits to the left of the point. For
    // "265400.000" the point is at 6, so a blank goes in at 3 to give "265 400.000", and the loop
    // stops at 0.
    QString digits = QString::number(value, 'f', 3);
    for (int i = digits.indexOf('.') - 3; i > 0; i -= 3)
        digits.insert(i, ' ');
    return digits;
}

} // namespace

TEST_F(DailyReportPrintTest, EachDemonstrationReportPrintsItsHeaderExpensesDistancesAndConsumption)
{
    for (int number : {1, 2, 3}) {
        // Failures inside the loop are labelled with the report number.
        SCOPED_TRACE(number);
        const QString text = print(number);
        const QString truck = scalar("select camion from rapportjournalier where numero = %1", number).toString();
        // The date is compared in the dd/MM/yyyy form that the report prints.
        const QString day = scalar("select datele from rapportjournalier where numero = %1", number)
                                .toDate()
                                .toString("dd/MM/yyyy");
        const QString driver = scalar("select nomchauffeur from rapportjournalier where numero = %1", number).toString();
        EXPECT_TRUE(text.contains(QStringLiteral("Rapport Journalier N°: %1").arg(number))) << text.toStdString();
        EXPECT_TRUE(shows(text, "Camion:", truck)) << text.toStdString();
        EXPECT_TRUE(shows(text, "Date :", day)) << text.toStdString();
        EXPECT_TRUE(text.contains(driver)) << text.toStdString();
        for (const char* heading : {"Départ, Lieu/Client", "Arrivée, Lieu/Client", "Tractage Rem N°", "Kilométrage"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;

        const double expenses =
            scalar("select coalesce(sum(montant), 0) from depensecamion where numero = %1", number).toDouble();
        EXPECT_TRUE(shows(text, "Total Dépenses:", thousandths(expenses))) << text.toStdString();
        const double km = scalar("select coalesce(sum(kilometre), 0) from rapportdetail where numero = %1", number).toDouble();
        const double standard =
            scalar("select coalesce(sum(coalesce(kmnormal, 0)), 0) from rapportdetail where numero = %1", number).toDouble();
        const double hours = scalar("select coalesce(sum(heure), 0) from rapportdetail where numero = %1", number).toDouble();
        const double standardHours =
            scalar("select coalesce(sum(coalesce(tempsnormal, 0)), 0) from rapportdetail where numero = %1", number)
                .toDouble();
        EXPECT_TRUE(shows(text, "Total Trajets:", hundredths(km))) << text.toStdString();
        EXPECT_TRUE(shows(text, "Trajet Théorique:", hundredths(standard))) << text.toStdString();
        // The "#" lines show the difference between actual and standard, e.g. 250 km against 230
        // km gives "20.00".
        EXPECT_TRUE(shows(text, "#Trajet:", hundredths(km - standard))) << text.toStdString();
        EXPECT_TRUE(shows(text, "Total Temps:", hundredths(hours))) << text.toStdString();
        EXPECT_TRUE(shows(text, "#Temps", hundredths(hours - standardHours))) << text.toStdString();

        const double litres = scalar("select gasoillitre from rapportjournalier where numero = %1", number).toDouble();
        const double moved =
            scalar("select indexkm - indexprecedent from rapportjournalier where numero = %1", number).toDouble();
        // Consumption is litres over the index movement times 100, printed with up to 15
        // significant digits, e.g. 42 litres over 210 km gives "20". When the index did not move,
        // the label must end its line with no value.
        if (moved > 0)
            EXPECT_TRUE(shows(text, "Consommation Litre/100:", QString::number(litres / moved * 100, 'g', 15)))
                << text.toStdString();
        else
            EXPECT_TRUE(text.contains(QRegularExpression("Consommation Litre/100:[ \\t]*\\n"))) << text.toStdString();
        // No value anywhere may print as inf or nan, as a division by a zero distance would.
        EXPECT_FALSE(text.contains(QRegularExpression("\\b(inf|nan)\\b", QRegularExpression::CaseInsensitiveOption)));
    }
}

// The report without legs: its fuel figures and each expense with its amount, as on any other.
TEST_F(DailyReportPrintTest, AReportWithoutLegsPrintsItsFuelFiguresAndEachExpense)
{
    // The test relies on report 2 having no legs in the demonstration data, and stops if it has
    // any.
    ASSERT_EQ(scalar("select count(*) from rapportdetail where numero = %1", 2).toInt(), 0);
    const QString text = print(2);
    EXPECT_TRUE(shows(text, "Index Précedent:", thousandths(265400))) << text.toStdString();
    EXPECT_TRUE(shows(text, "Index Compteur:", thousandths(265610))) << text.toStdString();
    EXPECT_TRUE(shows(text, "Gasoil en TND:", thousandths(154.35))) << text.toStdString();
    EXPECT_TRUE(shows(text, "Remorque:", "38874 RS")) << text.toStdString();
    // Each expense label is followed on its line by its amount with three decimals.
    EXPECT_TRUE(shows(text, "PEAGE AUTOROUTE", "8.200")) << text.toStdString();
    EXPECT_TRUE(shows(text, "STATIONNEMENT PORT", "5.000")) << text.toStdString();
    EXPECT_TRUE(shows(text, "Consommation Normale:", "31")) << text.toStdString();
    // The title appears once, so the report fits on one page.
    EXPECT_EQ(text.count("Rapport Journalier N°"), 1) << "one page";
}

TEST_F(DailyReportPrintTest, AnUnknownNumberOrABadFileIsRefusedInFrench)
{
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"99", "--out", dir.filePath("r.pdf")}, "rapport journalier inconnu : 99"},
        {{"un", "--out", dir.filePath("r.pdf")}, "numéro de document invalide"},
        {{"1", "--out", dir.filePath("r.doc")}, ".doc"},
        {{"1"}, "--out"},
        {{"1", "--out", "/dossier-absent/r.pdf"}, "/dossier-absent/r.pdf"},
    };
    for (const auto& c : cases) {
        // Each case is prefixed with the database path, as in print().
        QStringList args{base.path()};
        args << c.args;
        const ProgramRun r = runDocument("rapport-journalier", args);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
    // None of the refused runs may leave r.pdf behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("r.pdf")));
}
