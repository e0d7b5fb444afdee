// The maintenance expense reports and the programme due lists, written by the report command over
// the carrier's demonstration and read back against the database.
#include "command_run.h"
#include "db/statement.h"
#include "due_date_reports.h"
#include "fleet_reports.h"
#include "readers.h"
#include "test_database.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// As the mask prints it, the thousands apart.
QString amount(double value)
{
    // Worked example: 12345.5 gives "12345.500"; the '.' is at 5, so a space goes in at 2, giving
    // "12 345.500".
    QString digits = QString::number(value, 'f', 3);
    for (int i = digits.indexOf('.') - 3; i > 0; i -= 3)
        digits.insert(i, ' ');
    return digits;
}

// Fixture over the carrier demonstration, with the fleet reports registered before each test.
struct MaintenanceReportsTest : ::testing::Test {
    TestDatabase base{TestDatabase::Content::DemoTransport};
    QTemporaryDir dir;

    void SetUp() override { fleet::registerFleetReports(); }

    // Every call writes to the same report.pdf, replacing the previous report, and returns all
    // pages joined with form feeds.
    QString text(const QStringList& arguments)
    {
        const QString path = dir.filePath("report.pdf");
        QStringList all = {base.path()};
        all << arguments << "--out" << path;
        const ProgramRun r = runReport(all);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return pdfPages(path).join('\f');
    }

    // Returns the first column of each row, trimmed, in the select's order.
    QStringList column(const QString& sql)
    {
        db::Statement st(base.connection(), sql);
        st.open();
        QStringList values;
        while (st.next())
            values << st.value(0).toString().trimmed();
        return values;
    }
    // Reads the first value as a number; with no row, value(0) is an empty string and reads as 0.
    double number(const QString& sql) { return column(sql).value(0).toDouble(); }

    // "TRUCK ARTICLE" of each programme row printed, in the printed order: the truck, then what
    // stands between it and the article (the index on the km list), then the article.
    QStringList printedRows(const QString& report, const QString& between)
    {
        const QString trucks = column("select matricule from camion").join('|');
        // The registrations joined by '|' form the alternation. An optional leading dd/MM/yyyy
        // covers the date list; e.g. "31/03/2026 9120 TU 175 FILTRE01" gives "9120 TU 175
        // FILTRE01".
        const QRegularExpression row(QStringLiteral("^\\s*(?:\\d\\d/\\d\\d/\\d{4}\\s+)?(%1)\\s+%2(\\S+)")
                                         .arg(trucks, between),
                                     QRegularExpression::MultilineOption);
        QStringList rows;
        for (auto it = row.globalMatch(report); it.hasNext();) {
            const auto m = it.next();
            rows << m.captured(1) + u' ' + m.captured(2);
        }
        return rows;
    }
};

} // namespace

TEST_F(MaintenanceReportsTest, TheExpensesOfThePeriodAddUpToTheRecords)
{
    const QString period = "datele between '2026-03-01' and '2026-03-31'";
    // Each record's parts amount is what its lines add up to, VAT included.
    EXPECT_EQ(column("select count(*) from entretien e where abs(e.montant - (select sum(d.total) from entretiendetail d "
                     "where d.numero = e.numero)) > 0.0005").value(0), "0");
    // More than three March records, so the totals add up several of them.
    EXPECT_GT(number("select count(*) from entretien where " + period), 3);

    const QString all = text({"depenses-camions", "--from", "01/03/2026", "--to", "31/03/2026"}).simplified();
    EXPECT_TRUE(all.contains("Etat des Dépenses d'Entretiens des Camions Du : 01/03/2026 Au : 31/03/2026"))
        << all.toStdString();
    EXPECT_TRUE(all.contains("Date Camion Libellé M. d'Oeuvre Montant Piec. TTC")) << all.toStdString();
    // The totals line gives labour first and then parts, each summed over the same period and
    // formatted by amount().
    EXPECT_TRUE(all.contains(QStringLiteral("Totaux %1 %2")
                                 .arg(amount(number("select sum(mainoeuvre) from entretien where " + period)),
                                      amount(number("select sum(montant) from entretien where " + period)))))
        << all.toStdString();
    EXPECT_FALSE(all.contains("Vidange (bon retrouvé)")) << "February's record is not in March";

    const QString one = text({"depenses-camion", "--camion", "8452 TU 201", "--from", "01/02/2026", "--to",
                              "31/03/2026"}).simplified();
    const QString truck = "camion = '8452 TU 201' and datele between '2026-02-01' and '2026-03-31'";
    EXPECT_TRUE(one.contains("Etat des Dépenses Camion")) << one.toStdString();
    EXPECT_TRUE(one.contains("Camion: 8452 TU 201")) << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("Totaux %1 %2")
                                 .arg(amount(number("select sum(mainoeuvre) from entretien where " + truck)),
                                      amount(number("select sum(montant) from entretien where " + truck)))))
        << one.toStdString();
    EXPECT_FALSE(one.contains("Remplacement courroie")) << "another truck's record";
    // Exactly two records for this truck in the period, so its totals add up more than one record.
    EXPECT_EQ(number("select count(*) from entretien where " + truck), 2);
}

TEST_F(MaintenanceReportsTest, AnUnknownTruckIsRefused)
{
    const ProgramRun r = runReport({base.path(), "depenses-camion", "--camion", "0000 TU 000", "--from", "01/03/2026",
                                    "--to", "31/03/2026", "--out", dir.filePath("x.pdf")});
    // Only a non-zero status is required here, with the message naming the registration as given.
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.err.contains("camion inconnu : 0000 TU 000")) << r.err.toStdString();
}

TEST_F(MaintenanceReportsTest, TheOlderRecordLeftTheProgrammeAtItsLaterChange)
{
    // The day and month come out unpadded, so "10/3 405200" means day 10 of March at 405200 km:
    // FILTRE01's programme keeps its latest change.
    EXPECT_EQ(column("select extract(day from datedernierchangement) || '/' || extract(month from datedernierchangement)"
                     " || ' ' || kmdernierchangement from camionprogram where camion = '8452 TU 201' and article = "
                     "'FILTRE01'"),
              QStringList{"10/3 405200"});
    // There is a FILTRE01 part operation before 10 March for this truck, so the older record did
    // not pull the programme back.
    EXPECT_GT(number("select count(*) from entretien e join entretiendetail d on d.numero = e.numero where "
                     "e.camion = '8452 TU 201' and d.typeoperation = 'P' and d.article = 'FILTRE01' and "
                     "e.datele < '2026-03-10'"), 0) << "the demonstration holds the older record";
}

TEST_F(MaintenanceReportsTest, TheDateListShowsTheRowsDueInThePeriod)
{
    // A row is due on its last change date plus its duration in days, ordered as the report must
    // print it: registration, due date, article.
    const QString due = "select c.matricule || ' ' || p.article from camionprogram p join camion c on c.matricule = "
                        "p.camion where p.datedernierchangement + p.dureejour between '%1' and '%2' order by "
                        "c.matricule, p.datedernierchangement + p.dureejour, p.article";
    const QString day = text({"programme-entretien-date", "--from", "31/03/2026", "--to", "31/03/2026"});
    EXPECT_TRUE(day.contains("Programme d'Entretien Préventif/Date")) << day.toStdString();
    const QStringList rows = printedRows(day, QString());
    // For the one-day period the rows, their order and their articles must match the query
    // exactly.
    EXPECT_EQ(rows, column(due.arg("2026-03-31", "2026-03-31"))) << day.toStdString();
    EXPECT_GE(rows.size(), 3);
    // Each row prints 31/03/2026 once, and the header prints it twice, as both ends of the period.
    EXPECT_EQ(day.count("31/03/2026"), rows.size() + 2) << "each row's due date, and the period twice";

    const QString spring = text({"programme-entretien-date", "--from", "01/04/2026", "--to", "31/05/2026"});
    EXPECT_EQ(printedRows(spring, QString()), column(due.arg("2026-04-01", "2026-05-31"))) << spring.toStdString();
    // PLAQ-FREIN on 8452 TU 201 must not fall due in April or May.
    EXPECT_FALSE(printedRows(spring, QString()).contains("8452 TU 201 PLAQ-FREIN"));
}

TEST_F(MaintenanceReportsTest, TheKmListShowsTheRowsDueWithinKKilometres)
{
    // A row is due when its last change km plus its interval is at most the truck's current index
    // plus K.
    const QString due = "select c.matricule || ' ' || p.article from camionprogram p join camion c on c.matricule = "
                        "p.camion where p.kmdernierchangement + p.nbkm <= c.indexkilometre + %1 order by c.matricule, "
                        "p.kmdernierchangement + p.nbkm, p.article";
    const QString atZero = text({"programme-entretien-km", "--km", "0"});
    EXPECT_TRUE(atZero.simplified().contains("Programme d'Entretien Préventif/Km Nbr Km 0")) << atZero.toStdString();
    // In the km list the truck's index stands between registration and article, so "\d+\s+" skips
    // it.
    const QStringList rows = printedRows(atZero, QStringLiteral("\\d+\\s+"));
    EXPECT_EQ(rows, column(due.arg(0))) << atZero.toStdString();
    // Equality counts: this row's due km is exactly the truck's index, so K = 0 lists it.
    EXPECT_TRUE(rows.contains("9120 TU 175 FILTRE01")) << "due exactly at the truck's index";
    // This row falls due at the index plus 1, so it appears only from K = 1 on, as the second run
    // shows.
    EXPECT_FALSE(rows.contains("10254 TUNIS 215 COURROIE")) << "one km short";

    const QStringList atOne = printedRows(text({"programme-entretien-km", "--km", "1"}), QStringLiteral("\\d+\\s+"));
    EXPECT_EQ(atOne, column(due.arg(1)));
    EXPECT_TRUE(atOne.contains("10254 TUNIS 215 COURROIE"));
}
