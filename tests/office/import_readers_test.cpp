// The import's readers, each over a small file of its kind holding the same two rows: accents,
// a separator inside quotes, a number and a date.
#include "import_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <shapefil.h>
#include <xlsxwriter.h>

namespace {

// The sheet every reader must return. 501 and 12.5 come back as text even from the spreadsheet's
// number cells.
const QStringList header = {"CLIENT", "IDENTITE", "REPORT"};
const QList<QStringList> rows = {{"501", "Société Générale; Tunis", "12.5"}, {"502", "Hôtel Éden", "0"}};

void expectRows(const ImportSheet& sheet)
{
    EXPECT_EQ(sheet.header, header);
    ASSERT_EQ(sheet.rows.size(), 2);
    // Cells are trimmed before comparing, so a padded fixed-width field or a trailing carriage
    // return still matches, but the header is compared as it stands. value(c) yields an empty
    // string for a missing cell, so a short row fails the check instead of reading past the end.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(sheet.rows[r].value(c).trimmed(), rows[r][c]) << r << "," << c;
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(ImportReaders, DelimitedTextInEitherEncodingWithAnySeparatorAndFixedWidthText)
{
    QTemporaryDir dir;
    // Starts with the UTF-8 byte order mark, which the reader must drop because the header is
    // compared untrimmed; lines end in CR LF.
    const QString utf8 = "\xEF\xBB\xBF" "CLIENT;IDENTITE;REPORT\r\n501;\"Société Générale; Tunis\";12.5\r\n502;Hôtel Éden;0\r\n";
    // The quoted semicolon must stay inside its field whether the separator is a semicolon, a
    // comma or a tab.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"semicolon, UTF-8 with its mark.csv", utf8.toUtf8()},
        {"comma, Windows-1252.csv",
         QByteArray("CLIENT,IDENTITE,REPORT\n501,\"Soci\xE9t\xE9 G\xE9n\xE9rale; Tunis\",12.5\n502,H\xF4tel \xC9"
                    "den,0\n")},
        {"tab.tsv", QString("CLIENT\tIDENTITE\tREPORT\n501\t\"Société Générale; Tunis\"\t12.5\n502\tHôtel Éden\t0\n").toUtf8()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        write(path, c.bytes);
        expectRows(readImportFile(path));
    }
    // Bytes that are not UTF-8 are read as Windows-1252, giving the euro sign and œ, which Latin-1
    // would leave as control characters.
    EXPECT_EQ(decodeText("\x80\x9C"), QString::fromUtf8("€œ"));

    const QString fixed = dir.filePath("fixed.txt");
    write(fixed, QString("CLIENTIDENTITE                 REPORT\n"
                         "501   Société Générale; Tunis  12.5\n"
                         "502   Hôtel Éden               0\n").toUtf8());
    // No separator with widths of 6, 25 and 6 asks for fixed-width reading. The widths count
    // characters, not bytes: "Société Générale; Tunis" is 23 characters padded to 25, but it takes
    // more bytes in UTF-8.
    expectRows(readImportFile(fixed, {QChar(), {6, 25, 6}}));
}

TEST(ImportReaders, XmlDbaseAndSpreadsheets)
{
    QTemporaryDir dir;
    const QString xml = dir.filePath("clients.xml");
    write(xml, QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><clients>"
                       "<client><CLIENT>501</CLIENT><IDENTITE>Société Générale; Tunis</IDENTITE><REPORT>12.5</REPORT></client>"
                       "<client><CLIENT>502</CLIENT><IDENTITE>Hôtel Éden</IDENTITE><REPORT>0</REPORT></client>"
                       "</clients>").toUtf8());
    expectRows(readImportFile(xml));

    // dBase files of this kind are written in Windows-1252.
    const QString dbf = dir.filePath("clients.dbf");
    DBFHandle h = DBFCreate(QFile::encodeName(dbf).constData());
    ASSERT_NE(h, nullptr);
    DBFAddField(h, "CLIENT", FTString, 6, 0);
    DBFAddField(h, "IDENTITE", FTString, 40, 0);
    DBFAddField(h, "REPORT", FTString, 10, 0);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            QByteArray bytes;
            // Each character's code is cut to one byte, which for these accented letters below
            // U+0100 is their Windows-1252 byte.
            for (QChar ch : rows[r][c])
                bytes.append(char(ch.unicode()));
            DBFWriteStringAttribute(h, r, c, bytes.constData());
        }
    DBFClose(h);
    expectRows(readImportFile(dbf));

    const QString xlsx = dir.filePath("clients.xlsx");
    lxw_workbook* book = workbook_new(QFile::encodeName(xlsx).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    for (int c = 0; c < 3; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), header[c].toUtf8().constData(), nullptr);
    for (int r = 0; r < 2; ++r) {
        // The number and the amount go in as numeric cells, so the reader must turn 501.0 back
        // into "501" and 0.0 into "0".
        worksheet_write_number(sheet, lxw_row_t(r + 1), 0, rows[r][0].toDouble(), nullptr);
        worksheet_write_string(sheet, lxw_row_t(r + 1), 1, rows[r][1].toUtf8().constData(), nullptr);
        worksheet_write_number(sheet, lxw_row_t(r + 1), 2, rows[r][2].toDouble(), nullptr);
    }
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
    expectRows(readImportFile(xlsx));

    // The older workbook, made from the same one by the office suite when it is installed.
    const QString office = QStandardPaths::findExecutable("soffice");
    if (office.isEmpty())
        GTEST_SKIP() << "no office suite to write an .xls";
    QProcess convert;
    // The profile is kept in the temporary directory so the conversion does not use the user's
    // own, and the wait allows two minutes.
    convert.start(office, {"-env:UserInstallation=file://" + dir.filePath("profile"), "--headless", "--convert-to",
                           "xls", "--outdir", dir.path(), xlsx});
    ASSERT_TRUE(convert.waitForFinished(120000));
    ASSERT_TRUE(QFile::exists(dir.filePath("clients.xls"))) << convert.readAllStandardError().toStdString();
    expectRows(readImportFile(dir.filePath("clients.xls")));

    // A missing file throws rather than giving an empty sheet.
    EXPECT_THROW(readImportFile(dir.filePath("absent.csv")), std::exception);
}
