// The printed list of clients and the spreadsheet export, read back by independent readers.
#include "client_export.h"
#include "client_list_report.h"
#include "client_screens.h"
#include "db/dataset.h"
#include "outputs.h"
#include "readers.h"
#include "test_database.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points the dataset at the clients-list query and opens it, then returns it so the call can feed
// clientListPages directly.
db::Dataset& openList(db::Dataset& ds)
{
    ds.setSql(sales::clientListSql());
    ds.open();
    return ds;
}

} // namespace

TEST(ClientListReport, PrintsEveryClientInCodeOrderOverSeveralPages)
{
    TestDatabase database(TestDatabase::Content::Demo);
    // Sixty clients with codes 100 to 159 are added to the demo ones, so the list runs onto a
    // second page. With the demo file's 12 clients they make the 72 client rows checked in the
    // sheet below.
    for (int code = 100; code < 160; ++code)
        database.exec(QStringLiteral("insert into client (client, identite, adresse, telephone) "
                                     "values (%1, 'CLIENT N°%1', 'RUE %1', '70 000 %1')").arg(code));
    db::Dataset clients(database.connection(), "QueryClientListe");
    const reports::PageModel pages = sales::clientListPages(openList(clients));
    ASSERT_EQ(pages.pageCount(), 2);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("clients.pdf");
    ASSERT_TRUE(reports::writePdf(pages, pdf));
    // The PDF is read back by a separate reader, one string per page, so the test checks what was
    // printed and not the page model.
    const QStringList text = pdfPages(pdf);
    ASSERT_EQ(text.size(), 2);
    for (int p = 0; p < 2; ++p) {
        EXPECT_TRUE(text[p].contains("Liste Des Clients")) << p;
        EXPECT_TRUE(text[p].contains(QRegularExpression("Cd Client\\s+Nom ou Raison Sociale\\s+Adresse\\s+Téléphone"))) << p;
        EXPECT_TRUE(text[p].contains(QStringLiteral("Page %1").arg(p + 1))) << p;
    }
    // Joining the pages with a form feed lets one search span both pages. The first form feed then
    // marks where page two begins.
    const QString all = text.join('\f');
    // The \b stops code 1 from matching inside a larger code such as 100.
    const int first = all.indexOf(QRegularExpression("\\b1\\s+LABORATOIRES YASMINE\\s+ZI CHARGUIA II, RUE DE L'ENERGIE\\s+71 340 215"));
    const int twelfth = all.indexOf(QRegularExpression("\\b12\\s+BEN AROUS LOGISTIQUE"));
    const int last = all.indexOf(QRegularExpression("\\b159\\s+CLIENT N°159\\s+RUE 159\\s+70 000 159"));
    EXPECT_GE(first, 0);
    EXPECT_GT(twelfth, first);
    EXPECT_GT(last, twelfth);
    EXPECT_GT(last, all.indexOf('\f')) << "the last client is on the second page";

    const QString xlsx = dir.filePath("clients.xlsx");
    ASSERT_TRUE(reports::writeXlsx(pages, xlsx));
    const QStringList rows = xlsxCsv(xlsx).split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(rows.contains("Cd Client,Nom ou Raison Sociale,Adresse,Téléphone"));
    EXPECT_TRUE(rows.contains("159,CLIENT N°159,RUE 159,70 000 159"));
    // Only client rows start with digits and a comma, so the heading row is left out of the count.
    EXPECT_EQ(rows.filter(QRegularExpression("^\\d+,")).size(), 72) << "one row per client";
}

TEST(ClientListReport, AnEmptyFileStillPrintsItsPage)
{
    TestDatabase database;
    db::Dataset clients(database.connection(), "QueryClientListe");
    const reports::PageModel pages = sales::clientListPages(openList(clients));
    // Even with no clients the model keeps one page, which carries the title and the page footer.
    ASSERT_EQ(pages.pageCount(), 1);
    QTemporaryDir dir;
    const QString rtf = dir.filePath("clients.rtf");
    ASSERT_TRUE(reports::writeRtf(pages, rtf));
    const QString text = rtfText(rtf);
    EXPECT_TRUE(text.contains("Liste Des Clients"));
    EXPECT_TRUE(rtfFooters(rtf).contains("Page 1"));
}

TEST(ClientSheet, KeepsTitlesTextsAndNumbersAsTheyAre)
{
    TestDatabase database(TestDatabase::Content::Demo);
    // The quotes and the comma check that the cells keep such characters; the SQL literal doubles
    // the single quote.
    database.exec("insert into client (client, identite, adresse) values (77, 'L''ECHOPPE \"SUD\"', 'RUE, 5')");
    db::Dataset clients(database.connection(), "iclient");
    // Descending order puts client 77 on the first data row and client 4 after it.
    clients.setSql("select * from client where client in (4, 77) order by client desc");
    clients.open();
    QList<db::DatasetModel::Column> columns = clientListColumns();
    // A number column and a date column are added to the list's columns, so the cell types of the
    // sheet can be checked.
    columns << db::DatasetModel::Column{"REPORT", "Solde Initial"} << db::DatasetModel::Column{"DATEREPORT", "Date Report"};
    QTemporaryDir dir;
    const QString path = dir.filePath("liste.xlsx");
    QString error;
    ASSERT_TRUE(writeClientSheet(clients, columns, path, &error)) << error.toStdString();

    // For each row the script prints every cell as its type name and value, and leaves an empty
    // cell blank. This shows whether codes are stored as integers, amounts as floats and dates as
    // datetimes, not as text.
    const char* script = R"py(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
for row in ws.iter_rows(values_only=True):
    print('|'.join('' if v is None else type(v).__name__ + ':' + str(v) for v in row))
)py";
    const QStringList rows = runTool("/usr/bin/python3", {"-c", script, path}).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toStdString(), "str:Code|str:Identité|str:Adresse|str:Téléphone|str:Fax|str:Solde Initial|str:Date Report");
    EXPECT_EQ(rows[1].toStdString(), "int:77|str:L'ECHOPPE \"SUD\"|str:RUE, 5||||");
    EXPECT_EQ(rows[2].toStdString(), "int:4|str:CLINIQUE LES OLIVIERS|str:AVENUE DE LA LIBERTE 12|str:71 845 300||float:320.5|"
                       "datetime:2026-01-01 00:00:00");

    // A folder that does not exist makes the write fail, and the failure must come with a message.
    EXPECT_FALSE(writeClientSheet(clients, columns, dir.filePath("absent/liste.xlsx"), &error));
    EXPECT_FALSE(error.isEmpty());
}
