/*
 * Runs external converters as child processes and returns their standard output as text the tests
 * can compare: PDF pages, spreadsheet CSV, RTF body text and the cell kinds of the first sheet.
 */
#include "readers.h"

#include <QProcess>

QString runTool(const QString& program, const QStringList& args, int* exitCode)
{
    QProcess p;
    p.start(program, args);
    // Waits at most 60 seconds; a crash reports exit code -1, and only standard output is
    // returned.
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList pdfPages(const QString& path)
{
    QStringList pages = runTool("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"}).split(u'\f');
    // Splitting on form feeds leaves a blank piece after the last page: three pages give four
    // pieces, trimmed to three.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString xlsxCsv(const QString& path)
{
    return runTool("xlsx2csv", {path});
}

QString rtfText(const QString& path)
{
    // unrtf writes the text in the document's code page (1252, Latin-1 for French letters).
    QProcess p;
    p.start("unrtf", {"--text", path});
    p.waitForFinished(60000);
    const QString text = QString::fromLatin1(p.readAllStandardOutput());
    // unrtf starts with a banner and the document's title, ended by a rule.
    const int rule = text.indexOf(QLatin1String("-----------------\n"));
    // 18 is the length of the rule, 17 dashes and its newline; with no rule the whole output is
    // returned.
    return rule < 0 ? text : text.mid(rule + 18);
}

QStringList xlsxCellTypes(const QString& path)
{
    // Any cell with a t attribute is reported as text; the others give their v value, or nothing
    // after the colon.
    const char* script = R"py(
import sys, zipfile, re
xml = zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml').decode('utf-8')
for m in re.finditer(r'<c r="([A-Z]+[0-9]+)"([^>]*?)(/>|>(.*?)</c>)', xml):
    ref, attrs, body = m.group(1), m.group(2), m.group(4) or ''
    t = re.search(r't="([^"]+)"', attrs)
    if t:
        print(ref + '=s')
    else:
        v = re.search(r'<v>([^<]*)</v>', body)
        print(ref + '=n:' + (v.group(1) if v else ''))
)py";
    return runTool("python3", {"-c", script, path}).split(u'\n', Qt::SkipEmptyParts);
}
