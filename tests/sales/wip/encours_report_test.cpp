// The two work-in-progress reports written as files and read back by independent readers, and the
// report command of talvo-admin with its checks.
#include "command_run.h"
#include "encours_report.h"
#include "outputs.h"
#include "readers.h"
#include "report_commands.h"
#include "test_database.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Three open items in November, one invoiced (the database marks it), one in December.
struct EncoursReportTest : ::testing::Test {
    // Database the fixture rows below are written into; the report functions read it through
    // connection() and the command runs read it through path().
    TestDatabase base;
    // Holds every file the tests write; QTemporaryDir removes the folder and its files when the
    // fixture is destroyed.
    QTemporaryDir dir;

    // Runs before each test, so every test starts from the same two clients, five items and one
    // invoice.
    void SetUp() override
    {
        // Done ahead of the report command runs and the usage text that the tests check.
        wip::registerReportCommands();
        base.exec("insert into client (client, identite) values (1, 'ALPHA CONSEIL')");
        base.exec("insert into client (client, identite) values (2, 'BETA SERVICES')");
        // Inserts one item with its discount fixed at 0; the two-string arg call fills %3 and %4
        // together, and the later calls fill %5 to %9 in order.
        const auto item = [&](int n, int client, const char* nom, const char* date, double prix, double qte, double tva,
                              double retenue, const char* designation) {
            base.exec(QStringLiteral("insert into encoursdetail (numero, client, nom, datele, prix, quantite, remise, tva, "
                                     "retenue, designation) values (%1, %2, '%3', '%4', %5, %6, 0, %7, %8, '%9')")
                          .arg(n).arg(client).arg(QString::fromUtf8(nom), QString::fromLatin1(date)).arg(prix).arg(qte)
                          .arg(tva).arg(retenue).arg(QString::fromUtf8(designation)));
        };
        // The designation is stored as HTML, and the global report is expected to print only its
        // text, "Audit des comptes". Its total is 100 × 1 × 1.19 = 119.000, and 3 % of it gives
        // the 3.570 withheld.
        item(1, 1, "ALPHA CONSEIL", "2026-11-05", 100, 1, 19, 3, "<p><b>Audit</b> des comptes</p>");
        // Client 2 with no withholding: 200 × 2 × 1.19 = 476.000, all of it to pay.
        item(2, 2, "BETA SERVICES", "2026-11-10", 200, 2, 19, 0, "Formation");
        // No VAT, so 50.000 in total, and 1.5 % of it withheld is 0.750. Summed with items 1 and 2
        // this gives 645.000 in total, 4.320 withheld and 640.680 to pay.
        item(3, 1, "ALPHA CONSEIL", "2026-11-20", 50, 1, 0, 1.5, "Conseil fiscal");
        // Falls inside the period, but the invoice line below links to it, so both reports are
        // expected to leave it out.
        item(4, 1, "ALPHA CONSEIL", "2026-11-25", 1000, 1, 19, 3, "Mission facturée");
        // Dated after 30/11, so it lies outside every period used here.
        item(5, 1, "ALPHA CONSEIL", "2026-12-15", 70, 1, 19, 3, "Mission de décembre");
        base.exec("insert into clifacture (nfacture, client, datele) values (77, 1, '2026-11-30')");
        // numeroencours = 4 is what ties this invoice line to item 4.
        base.exec("insert into clifacturedetail (nfacture, lg, quantite, prix, numeroencours) values (77, 1, 1, 1000, 4)");
    }

    // Every call writes to the same path, so each call replaces the file of the call before it.
    // EXPECT_TRUE does not stop the test when writing fails; the text of whatever file is there is
    // still returned and checked.
    QString pdfOf(const wip::EncoursPeriod& period)
    {
        const QString path = dir.filePath("encours.pdf");
        QString why;
        EXPECT_TRUE(reports::writePdf(wip::encoursPages(base.connection(), period), path, &why)) << why.toStdString();
        // Pages are joined with a form feed, which simplified() later turns into a plain space.
        return pdfPages(path).join("\f");
    }

    static ProgramRun command(const QStringList& args) { return runReport(args); }
};

// The words of a line, whatever the spaces that the layout put between them.
QString simplified(const QString& text)
{
    // Turns every run of whitespace, form feeds included, into one space and trims the ends, so
    // expected lines can be written with single spaces.
    return text.simplified();
}

} // namespace

TEST_F(EncoursReportTest, TheGlobalReportListsTheOpenItemsOfThePeriodWithTheThreeSums)
{
    // The two empty braces leave the client number and name unset, which selects the global report
    // with no "Client:" line.
    const QString text = simplified(pdfOf({QDate(2026, 11, 1), QDate(2026, 11, 30), {}, {}}));
    EXPECT_TRUE(text.contains("Etat des Encours"));
    EXPECT_TRUE(text.contains("Du: 01/11/2026 Au: 30/11/2026")) << text.toStdString();
    EXPECT_FALSE(text.contains("Client:"));
    for (const char* caption : {"Date", "Nom ou Raison Sociale", "Désignation Service", "Total/ret/Net"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(caption))) << caption;
    // Each item line reads date, name, designation, then total, withheld and net, with three
    // decimals.
    EXPECT_TRUE(text.contains("05/11/2026 ALPHA CONSEIL Audit des comptes 119.000 3.570 115.430")) << text.toStdString();
    EXPECT_TRUE(text.contains("10/11/2026 BETA SERVICES Formation 476.000 0.000 476.000"));
    EXPECT_TRUE(text.contains("Total TTC 645.000"));
    EXPECT_TRUE(text.contains("Total Retenues 4.320"));
    EXPECT_TRUE(text.contains("Total à Payer 640.680"));
    EXPECT_TRUE(text.contains("Page 1"));
    EXPECT_FALSE(text.contains("Mission facturée")) << "an invoiced item is left out";
    EXPECT_FALSE(text.contains("décembre")) << "an item after the period is left out";
}

TEST_F(EncoursReportTest, TheClientReportNamesTheClientAndSumsItsItemsOnly)
{
    // Client 1 keeps items 1 and 3 only: 119 + 50 = 169.000 in total, the same 4.320 withheld, and
    // 169 − 4.32 = 164.680 to pay.
    const QString text = simplified(pdfOf({QDate(2026, 11, 1), QDate(2026, 11, 30), 1, "ALPHA CONSEIL"}));
    EXPECT_TRUE(text.contains("Du: 01/11/2026 Au: 30/11/2026"));
    EXPECT_TRUE(text.contains("Client: ALPHA CONSEIL")) << text.toStdString();
    EXPECT_FALSE(text.contains("BETA"));
    EXPECT_TRUE(text.contains("Total TTC 169.000"));
    EXPECT_TRUE(text.contains("Total Retenues 4.320"));
    EXPECT_TRUE(text.contains("Total à Payer 164.680"));
    EXPECT_FALSE(text.contains("Mission facturée"));
}

TEST_F(EncoursReportTest, TheCommandWritesEachFormatByTheExtensionOfOut)
{
    // Every format uses its own file in the same folder, and the extension of --out alone chooses
    // the writer.
    for (const char* extension : {"pdf", "xlsx", "rtf"}) {
        const QString file = dir.filePath(QStringLiteral("encours.%1").arg(extension));
        // --from is written as ISO and --to as day/month/year, so both date forms are expected to
        // be accepted.
        const ProgramRun r = command({base.path(), "encours", "--from", "2026-11-01", "--to", "30/11/2026", "--client", "1",
                                      "--out", file});
        ASSERT_EQ(r.status, 0) << extension << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty());
        // Each format is read back by its own reader, chosen from the same extension.
        const QString text = QString::fromLatin1(extension) == "pdf"    ? pdfPages(file).join(' ')
                             : QString::fromLatin1(extension) == "xlsx" ? xlsxCsv(file)
                                                                        : rtfText(file);
        EXPECT_TRUE(text.contains("ALPHA CONSEIL")) << extension;
        EXPECT_TRUE(text.contains("Total TTC")) << extension;
        // Looking only for "169" lets the check pass whatever the decimals look like in each
        // format.
        EXPECT_TRUE(text.contains("169")) << extension;
    }
}

TEST_F(EncoursReportTest, ArchiveWritesAPdfA1b)
{
    const QString kept = dir.filePath("encours-archive.pdf");
    // --archive is placed between --from and --to, so the options may come in any order.
    const ProgramRun r = command({base.path(), "encours", "--from", "2026-11-01", "--archive", "--to", "30/11/2026",
                                  "--out", kept});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // pdfinfo -meta prints the XMP metadata; each pattern accepts pdfaid written either as an
    // element or as an attribute.
    const QString meta = runTool("pdfinfo", {"-meta", kept});
    EXPECT_TRUE(meta.contains(QRegularExpression(QStringLiteral("pdfaid:part(>|=\")1")))) << meta.toStdString();
    EXPECT_TRUE(meta.contains(QRegularExpression(QStringLiteral("pdfaid:conformance(>|=\")B")))) << meta.toStdString();
    EXPECT_TRUE(pdfPages(kept).join(' ').contains("Total TTC"));
}

TEST_F(EncoursReportTest, TheCommandRefusesBadInputInFrenchWithStatusOneAndWritesNothing)
{
    const QString out = dir.filePath("x.pdf");
    const QString db = base.path();
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{}, "il faut une base"},
        {{db, "inconnu", "--out", out}, "état inconnu : inconnu"},
        {{db, "encours", "--to", "30/11/2026", "--out", out}, "--from est obligatoire"},
        {{db, "encours", "--from", "01/11/2026", "--to", "30/11/2026"}, "--out est obligatoire"},
        {{db, "encours", "--from", "31/02/2026", "--to", "30/11/2026", "--out", out}, "date invalide pour --from"},
        {{db, "encours", "--from", "01/11/2026", "--to", "30/11/2026", "--client", "abc", "--out", out}, "nombre entier"},
        {{db, "encours", "--from", "01/11/2026", "--to", "30/11/2026", "--client"}, "attend une valeur"},
        {{db, "encours", "--from", "01/11/2026", "--to", "30/11/2026", "--mois", "3", "--out", out}, "option inconnue"},
        {{db, "encours", "--from", "01/11/2026", "--to", "30/11/2026", "--out", dir.filePath("x.doc")}, "extension"},
        {{db, "encours", "--from", "01/11/2026", "--to", "30/11/2026", "--client", "99", "--out", out}, "client inconnu : 99"},
        {{dir.filePath("absente.gdb"), "encours", "--from", "01/11/2026", "--to", "30/11/2026", "--out", out}, ""},
    };
    // Each case runs as a separate program and must fail with status 1, print nothing on standard
    // output, and leave no file at x.pdf.
    for (const auto& c : cases) {
        const ProgramRun r = command(c.args);
        EXPECT_EQ(r.status, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(QFile::exists(out)) << c.args.join(' ').toStdString();
    }
    // The usage text names the program form and gives one line per report.
    const QString usage = reports::reportUsage();
    EXPECT_TRUE(usage.contains("talvo-admin report BASE NOM"));
    EXPECT_TRUE(usage.contains("encours --from DATE --to DATE [--client N] --out FICHIER")) << usage.toStdString();
}

TEST_F(EncoursReportTest, TalvoAdminReportExitsWithOneOnAnErrorAndWritesTheFileOtherwise)
{
    const QString file = dir.filePath("encours.pdf");
    // Prefixes "report" so the same arguments go through talvo-admin rather than the report
    // program, keeping stderr for the checks.
    const auto run = [&](const QStringList& args, QString* err) {
        const ProgramRun p = runAdmin(QStringList{"report"} + args);
        *err = p.err;
        return p.status;
    };
    QString err;
    // "demain" is not a date, so the command stops before writing anything.
    EXPECT_EQ(run({base.path(), "encours", "--from", "01/11/2026", "--to", "demain", "--out", file}, &err), 1);
    EXPECT_TRUE(err.contains("date invalide pour --to")) << err.toStdString();
    EXPECT_FALSE(QFile::exists(file));
    // With no arguments the usage goes to stderr with status 1.
    EXPECT_EQ(run({}, &err), 1);
    EXPECT_TRUE(err.contains("encours --from DATE --to DATE [--client N] --out FICHIER")) << err.toStdString();
    base.connection().close(); // the command opens the database on its own
    EXPECT_EQ(run({base.path(), "encours", "--from", "01/11/2026", "--to", "30/11/2026", "--out", file}, &err), 0)
        << err.toStdString();
    // The PDF is written only by the successful run, after the database connection was closed
    // above.
    EXPECT_TRUE(pdfPages(file).join(' ').contains("Total à Payer"));
}
