// Every amount the demonstration's documents and reports print reads "1 310.000": a space between
// thousands, a point before the decimals, never "1,310.000", which a French reader takes for 1.31.
#include "program_run.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(AmountFormat, TheDemonstrationsDocumentsAndReportsGroupThousandsWithASpace)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("demo.gdb"));
    // Every document and report below reads this demonstration base.
    ASSERT_EQ(runAdmin({"create", base, "--demo"}).status, 0);
    // The options for a whole year, reused by the reports that take a period.
    const QString period[] = {"--from", "01/01/2026", "--to", "31/12/2026"};
    // Each entry gives the command, the base, then a document number or report name, and any
    // options.
    const QList<QStringList> runs = {
        {"invoice", base, "7"},
        {"invoice", base, "2"},
        {"credit-note", base, "2"},
        {"quote", base, "2"},
        {"bill", base, "1"},
        {"certificat-facture", base, "7"},
        {"report", base, "factures-non-reglees"},
        {"report", base, "soldes-clients", "--to", "31/12/2026"},
        {"report", base, "chiffre-affaire", period[0], period[1], period[2], period[3]},
        {"report", base, "achats", period[0], period[1], period[2], period[3]},
        {"report", base, "soldes-comptes", "--to", "31/12/2026"},
        {"report", base, "etat-retenues", period[0], period[1], period[2], period[3]},
    };
    // This matches a comma used as a thousands separator, as in "1,310.0"; it must appear in no
    // output.
    static const QRegularExpression comma(QStringLiteral("\\d,\\d{3}\\.\\d"));
    // This matches a space or no-break space between thousands, with three decimals, as in "1
    // 310.000" or "12 000.500".
    static const QRegularExpression grouped(QStringLiteral("\\d[ \\x{00a0}]\\d{3}\\.\\d{3}"));
    int groupedSeen = 0;
    for (const QStringList& args : runs) {
        // Every run writes the same file name, overwriting the last one, since it is read at once.
        const QString out = dir.filePath(QStringLiteral("sortie.pdf"));
        const ProgramRun run = runAdmin(args + QStringList{"--out", out});
        ASSERT_EQ(run.status, 0) << args.join(' ').toStdString() << ": " << run.all().toStdString();
        QProcess text;
        // -layout keeps each line's spacing, and "-" sends the text to the standard output so it
        // can be read here.
        text.start(QStringLiteral("pdftotext"), {"-layout", "-enc", "UTF-8", out, "-"});
        ASSERT_TRUE(text.waitForFinished(60000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_FALSE(printed.contains(comma)) << args.join(' ').toStdString() << "\n" << printed.toStdString();
        groupedSeen += int(printed.count(grouped));
    }
    // The count is summed over all runs; more than ten matches shows that grouped amounts were
    // really printed, so the test cannot pass just because no large amount appeared.
    EXPECT_GT(groupedSeen, 10) << "amounts of thousands are printed, grouped";
}
