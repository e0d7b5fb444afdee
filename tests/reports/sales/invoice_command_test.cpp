// talvo-admin invoice: the three formats by the extension of --out, and its refusals, in French
// with exit status 1, leaving no file behind.
#include "command_run.h"
#include "document_commands.h"
#include "invoice_print.h"
#include "readers.h"
#include "test_database.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Each test gets its own demonstration database and a temporary directory, which QTemporaryDir
// deletes when the test ends.
struct InvoiceCommandTest : ::testing::Test {
    TestDatabase base{TestDatabase::Content::Demo};
    QTemporaryDir dir;

    // Runs before each test body, so the invoice command is registered before any command() call.
    void SetUp() override { sales::registerInvoiceCommand(); }

    // Runs the invoice document command with the given arguments and returns its exit status with
    // its captured standard output and error.
    static ProgramRun command(const QStringList& args) { return runDocument(QStringLiteral("invoice"), args); }
};

// Each format read back by its own reader; the spreadsheet keeps the amounts as numbers.
TEST_F(InvoiceCommandTest, WritesEachFormatByTheExtensionOfOut)
{
    // The expected amounts are read through the fixture's connection while it is still open.
    const std::optional<sales::InvoiceData> invoice = sales::readInvoice(base.connection(), 7);
    ASSERT_TRUE(invoice.has_value());
    base.connection().close(); // the command opens the database on its own
    for (const QString kind : {"pdf", "xlsx", "rtf"}) {
        const QString file = dir.filePath("facture7." + kind);
        const ProgramRun r = command({base.path(), "7", "--out", file});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        // For each of the three kinds, the written file's content must match the extension given
        // to --out.
        EXPECT_EQ(fileKind(file), kind);
        // Standard output must name the file that was written.
        EXPECT_TRUE(r.out.contains("facture7." + kind));
    }
    EXPECT_TRUE(pdfPages(dir.filePath("facture7.pdf")).join(' ').contains("HOTEL DAR EL BAHR"));
    EXPECT_TRUE(rtfText(dir.filePath("facture7.rtf")).contains("HOTEL DAR EL BAHR"));
    const QStringList cells = xlsxCells(dir.filePath("facture7.xlsx"));
    for (const double amount : {invoice->amount("TOTAL"), invoice->amount("MTRETENUE"), invoice->netToPay()}) {
        const bool numberCell = std::any_of(cells.begin(), cells.end(), [amount](const QString& cell) {
            // Each cell line is split on tabs into reference, kind and value; kind n marks a
            // number, and a value within 0.0005 of the amount counts as equal.
            const QStringList parts = cell.split('\t');
            return parts.size() >= 3 && parts[1] == "n" && qAbs(parts[2].toDouble() - amount) < 0.0005;
        });
        EXPECT_TRUE(numberCell) << amount << "\n" << cells.join('\n').toStdString();
    }
}

TEST_F(InvoiceCommandTest, RefusesBadInputInFrenchWithStatusOneAndWritesNothing)
{
    const QString out = dir.filePath("x.pdf");
    const QString db = base.path();
    // The last case expects an empty message, which every error text contains, so it checks only
    // the status, the prefix, the empty output and the absent file.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{}, "il faut une base et le numéro"},
        {{db, "sept", "--out", out}, "numéro de document invalide : sept"},
        {{db, "99", "--out", out}, "facture inconnue : 99"},
        {{db, "7"}, "--out est obligatoire"},
        {{db, "7", "--out", dir.filePath("x.doc")}, "extension de fichier inconnue"},
        {{db, "7", "--layout", "large", "--out", out}, "valeur inconnue pour --layout : large (standard, flat, service, transport, transport-groupe, "
                                                         "transport-chargement)"},
        {{db, "7", "--mois", "3", "--out", out}, "option inconnue pour invoice : --mois"},
        {{db, "7", "--layout"}, "attend une valeur"},
        {{db, "7", "--out", dir.filePath("absent/x.pdf")}, "n'a pas pu être écrit"},
        {{dir.filePath("absente.gdb"), "7", "--out", out}, ""},
    };
    base.connection().close();
    for (const auto& c : cases) {
        const ProgramRun r = command(c.args);
        EXPECT_EQ(r.status, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith("talvo-admin invoice : ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        // Every case is checked against x.pdf, including those that name another output or none,
        // so no refusal may leave that file behind.
        EXPECT_FALSE(QFile::exists(out)) << c.args.join(' ').toStdString();
    }
    // The usage text must carry the full invoice synopsis, with every layout name in order.
    EXPECT_TRUE(reports::documentUsage().contains(
        "talvo-admin invoice BASE NUMERO [--layout standard|flat|service|transport|transport-groupe|"
        "transport-chargement] [--ungrouped] --out FICHIER"))
        << reports::documentUsage().toStdString();
}

TEST_F(InvoiceCommandTest, TalvoAdminExitsWithOneOnAnErrorAndWritesTheFileOtherwise)
{
    base.connection().close();
    // Runs the whole talvo-admin program with invoice prepended to the arguments, keeps its error
    // text and returns its exit status.
    const auto run = [&](const QStringList& args, QString* err) {
        const ProgramRun p = runAdmin(QStringList{"invoice"} + args);
        *err = p.err;
        return p.status;
    };
    const QString file = dir.filePath("facture.pdf");
    QString err;
    EXPECT_EQ(run({base.path(), "404", "--out", file}, &err), 1);
    EXPECT_TRUE(err.contains("facture inconnue : 404")) << err.toStdString();
    EXPECT_EQ(run({base.path(), "3", "--out", dir.filePath("non/ecrivable.pdf")}, &err), 1);
    EXPECT_TRUE(err.contains("n'a pas pu être écrit")) << err.toStdString();
    // Neither failed run, the unknown invoice or the unwritable folder, may have created
    // facture.pdf.
    EXPECT_FALSE(QFile::exists(file));
    // Only this third run succeeds, writing invoice 3 in the service layout to the file the
    // failures left absent.
    EXPECT_EQ(run({base.path(), "3", "--layout", "service", "--out", file}, &err), 0) << err.toStdString();
    EXPECT_TRUE(pdfPages(file).join(' ').contains("CLINIQUE LES OLIVIERS"));
}

} // namespace
