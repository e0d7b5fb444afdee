// A declared list with what the due-date reports do not use: a client filter named in the header,
// a group with its sums, the report's sums, over the demonstration's invoices.
#include "command_run.h"
#include "db/statement.h"
#include "list_report.h"
#include "readers.h"
#include "test_database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A list over invoices joined to clients, with an optional --client filter and one group per
// client.
reports::ListReportDecl invoicesByClient()
{
    reports::ListReportDecl d;
    d.command = QStringLiteral("test-factures-clients");
    d.title = QStringLiteral("Factures par Client");
    d.filters.push_back({QStringLiteral("client"), reports::OptionKind::Integer, false, QStringLiteral("N"),
                         QStringLiteral("and f.client = :client"), QStringLiteral("Client:"),
                         QStringLiteral("select identite from client where client = :code"),
                         QStringLiteral("client inconnu : %1")});
    // :du and :au take the --from/--to period, and ordering by client name keeps each client's
    // invoices together for the group.
    d.sql = QStringLiteral("select f.nfacture, f.datele, c.identite, f.tva, f.total from clifacture f join client c on "
                           "c.client = f.client where f.datele between :du and :au /*filters*/ "
                           "order by c.identite, f.nfacture");
    const QString money = QStringLiteral("# ##0.000");
    d.columns = {{.heading = QStringLiteral("N°"), .field = QStringLiteral("NFACTURE"), .width = 15},
                 {.heading = QStringLiteral("Date"), .field = QStringLiteral("DATELE"), .width = 25},
                 {.heading = QStringLiteral("Client"), .field = QStringLiteral("IDENTITE")},
                 {.heading = QStringLiteral("TVA"), .field = QStringLiteral("TVA"), .mask = money, .width = 30,
                  .align = Qt::AlignRight},
                 {.heading = QStringLiteral("Total TTC"), .field = QStringLiteral("TOTAL"), .mask = money, .width = 30,
                  .align = Qt::AlignRight}};
    // Two sums, one under the TVA column and one under TOTAL, printed at each group's end and once
    // for the whole report.
    d.sums = {{.caption = QStringLiteral("Total"), .column = QStringLiteral("TVA")},
              {.caption = QStringLiteral("Total"), .column = QStringLiteral("TOTAL")}};
    d.group = reports::ListGroup{QStringLiteral("IDENTITE"), QStringLiteral("Client : "), QStringLiteral("Total client")};
    return d;
}

// As the mask prints it, the thousands apart.
QString amount(double value)
{
    QString digits = QString::number(value, 'f', 3);
    for (int i = digits.indexOf('.') - 3; i > 0; i -= 3)
        digits.insert(i, ' ');
    return digits;
}

// Uses the general demonstration content, with the declaration registered afresh before each test.
struct ListReportTest : ::testing::Test {
    TestDatabase base{TestDatabase::Content::Demo};
    QTemporaryDir dir;

    void SetUp() override { reports::registerListReportCommand(invoicesByClient()); }

    // Sums one invoice column over October and November 2026, narrowed by an optional extra
    // condition. A sum over no rows comes back null, so this reads 0.
    double sum(const QString& column, const QString& where)
    {
        db::Statement st(base.connection(), QStringLiteral("select sum(f.%1) from clifacture f where f.datele between "
                                                           "'2026-10-01' and '2026-11-30' %2").arg(column, where));
        st.open();
        return st.next() ? st.value(0).toDouble() : 0;
    }
};

} // namespace

TEST_F(ListReportTest, GroupsSumTheirRowsAndTheReportSumsThemAll)
{
    const QString pdf = dir.filePath("factures.pdf");
    const ProgramRun r = runReport({base.path(), "test-factures-clients", "--from", "01/10/2026", "--to", "30/11/2026",
                                    "--out", pdf});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The pages are joined and simplified, so header and total lines read as single-spaced
    // phrases.
    const QString text = pdfPages(pdf).join('\f').simplified();
    EXPECT_TRUE(text.contains("Factures par Client Du : 01/10/2026 Au : 30/11/2026")) << text.toStdString();
    // "Client:" without the space is the filter's label; the group heading is "Client : ", so this
    // checks only that no client filter is named.
    EXPECT_FALSE(text.contains("Client:")) << "no client chosen";
    // LABORATOIRES YASMINE has two invoices in the period: its group sums them.
    EXPECT_TRUE(text.contains("Client : LABORATOIRES YASMINE")) << text.toStdString();
    // The group's line is its caption, then the TVA sum, then the TOTAL sum, each through the
    // money mask.
    EXPECT_TRUE(text.contains(QStringLiteral("Total client %1 %2")
                                  .arg(amount(sum("tva", "and f.client = 1")), amount(sum("total", "and f.client = 1")))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Total %1 %2").arg(amount(sum("tva", "")), amount(sum("total", "")))))
        << text.toStdString();
    EXPECT_FALSE(text.contains("PHARMACIE EL AMEN")) << "an invoice of December";
    EXPECT_TRUE(text.contains("Page 1"));

    // The spreadsheet keeps the sums as numbers.
    const QString xlsx = dir.filePath("factures.xlsx");
    ASSERT_EQ(runReport({base.path(), "test-factures-clients", "--from", "01/10/2026", "--to", "30/11/2026", "--out", xlsx})
                  .status, 0);
    const QString cells = xlsxCells(xlsx).join('\n');
    // In the spreadsheet the grand total is an "n" cell holding the unmasked number, not the
    // spaced text.
    EXPECT_TRUE(cells.contains(QStringLiteral("\tn\t%1\t").arg(sum("total", "")))) << cells.toStdString();
}

TEST_F(ListReportTest, AChosenClientIsNamedInTheHeaderAndAnUnknownOneIsRefused)
{
    const QString pdf = dir.filePath("client.pdf");
    // --client 4 splices the filter fragment into the select and names the client in the header.
    ASSERT_EQ(runReport({base.path(), "test-factures-clients", "--from", "01/10/2026", "--to", "30/11/2026", "--client",
                         "4", "--out", pdf}).status, 0);
    const QString text = pdfPages(pdf).join('\f').simplified();
    EXPECT_TRUE(text.contains("Client: CLINIQUE LES OLIVIERS")) << text.toStdString();
    EXPECT_FALSE(text.contains("LABORATOIRES YASMINE"));
    EXPECT_TRUE(text.contains(QStringLiteral("Total %1").arg(amount(sum("tva", "and f.client = 4")))));

    const ProgramRun unknown = runReport({base.path(), "test-factures-clients", "--from", "01/10/2026", "--to",
                                          "30/11/2026", "--client", "99", "--out", dir.filePath("x.pdf")});
    // The lookup finds no client 99, so the run ends with status 1 before any report is written.
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.contains("client inconnu : 99")) << unknown.err.toStdString();
}
