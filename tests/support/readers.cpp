/*
 * Reads the engine's output files with outside tools (pdftotext, xlsx2csv, unrtf, Python with
 * openpyxl, LibreOffice) and returns text for tests to compare. Each tool runs through a QProcess
 * that the code waits on, and text output passes through seen, so that no-break spaces compare as
 * plain spaces. rtfFooters builds a small RTF out of the footer groups and reads it through
 * rtfText. fileKind sniffs the leading bytes and, for a zip, its entry list.
 */
#include "readers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

// Only standard output is returned; a crash gives the exit code -1.
QString runTool(const QString& program, const QStringList& args, int* exitCode)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

namespace {

QString seen(QString text)
{
    // Both U+00A0 and U+202F become ordinary spaces, as a reader sees them.
    return text.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
}

} // namespace

QStringList pdfPages(const QString& path)
{
    // pdftotext separates pages with form feeds, so the blank piece after the last one is dropped.
    QStringList pages = seen(runTool("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"})).split(u'\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString xlsxCsv(const QString& path)
{
    return seen(runTool("xlsx2csv", {path}));
}

QString rtfText(const QString& path)
{
    // unrtf writes the text in the document's code page (1252, Latin-1 for French letters).
    QProcess p;
    p.setWorkingDirectory(QFileInfo(path).absolutePath()); // it writes the pictures it meets beside the file
    p.start("unrtf", {"--text", path});
    p.waitForFinished(60000);
    const QString text = seen(QString::fromLatin1(p.readAllStandardOutput()));
    // unrtf starts with a banner and the document's title, ended by a rule.
    const int rule = text.indexOf(QLatin1String("-----------------\n"));
    // 18 is the rule's length with its newline, so the result starts just after it; when no rule
    // is found the whole text is returned.
    return rule < 0 ? text : text.mid(rule + 18);
}

QString rtfFooters(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = f.readAll();
    // The footers are wrapped in a minimal document in code page 1252, so that unrtf reads them as
    // body text.
    QByteArray doc = "{\\rtf1\\ansi\\ansicpg1252\\deff0 ";
    const QByteArray opening = "{\\footer";
    // Each footer group is delimited by scanning braces: depth counts nested groups, and the scan
    // stops at the brace that closes the group opened at the \footer; a backslash skips the next
    // byte, so escaped braces do not count. Only the inside of the group, after the opening word,
    // is kept, and each is followed by a paragraph break.
    for (qsizetype at = bytes.indexOf(opening); at >= 0; at = bytes.indexOf(opening, at + 1)) {
        int depth = 0;
        qsizetype end = at;
        for (; end < bytes.size(); ++end) {
            const char c = bytes[end];
            if (c == '\\')
                ++end; // an escaped brace is text
            else if (c == '{')
                ++depth;
            else if (c == '}' && --depth == 0)
                break;
        }
        doc += bytes.mid(at + opening.size(), end - at - opening.size()) + "\\par\n";
    }
    doc += "}";
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/footersXXXXXX.rtf"));
    if (!copy.open())
        return QString();
    copy.write(doc);
    copy.close();
    return rtfText(copy.fileName());
}

QString python()
{
    return QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

QStringList xlsxCells(const QString& path)
{
    // Integers and floats are both typed n; datetimes keep only their date.
    const char* script = R"py(
import sys, datetime, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for row in ws.iter_rows():
    for c in row:
        v = c.value
        if v is None:
            continue
        if isinstance(v, datetime.datetime):
            t, v = 'd', v.strftime('%Y-%m-%d')
        elif isinstance(v, (int, float)):
            t = 'n'
        else:
            t = 's'
        print('%s\t%s\t%s\t%s' % (c.coordinate, t, v, c.number_format))
)py";
    return runTool(python(), {"-c", script, path}).split(u'\n', Qt::SkipEmptyParts);
}

QStringList xlsxPrintSetup(const QString& path)
{
    const char* script = R"py(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
s = ws.page_setup
print('paper=%s' % s.paperSize)
print('orientation=%s' % s.orientation)
print('fitToPage=%s' % ws.sheet_properties.pageSetUpPr.fitToPage)
print('fitToWidth=%s' % (s.fitToWidth if s.fitToWidth is not None else 1))
print('fitToHeight=%s' % s.fitToHeight)
print('titleRows=%s' % ws.print_title_rows)
print('merged=%s' % ' '.join(sorted(str(r) for r in ws.merged_cells.ranges)))
)py";
    return runTool(python(), {"-c", script, path}).split(u'\n', Qt::SkipEmptyParts);
}

QString fileKind(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray head = f.read(8);
    if (head.startsWith("%PDF-"))
        return QStringLiteral("pdf");
    if (head.startsWith("{\\rtf1"))
        return QStringLiteral("rtf");
    if (head.startsWith("PK\x03\x04")) {
        // A zip counts as a workbook only when it holds both the workbook part and a first sheet;
        // any other zip gives the empty kind.
        const QString parts = runTool(python(), {"-c", "import sys, zipfile; print('\\n'.join(zipfile.ZipFile(sys.argv[1]).namelist()))", path});
        if (parts.contains(QLatin1String("xl/workbook.xml")) && parts.contains(QLatin1String("xl/worksheets/sheet1.xml")))
            return QStringLiteral("xlsx");
    }
    return QString();
}

QString officeProgram()
{
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString officeConvert(const QString& path, const QString& target, const QString& folder)
{
    const QString program = officeProgram();
    if (program.isEmpty())
        return QString();
    QProcess p;
    // A profile folder inside the target folder keeps this conversion from sharing the user's own
    // LibreOffice profile.
    p.start(program, {"--headless", "-env:UserInstallation=file://" + folder + "/profile", "--convert-to", target,
                      "--outdir", folder, path});
    p.waitForFinished(180000);
    // The output is expected at folder/basename.ext, where ext is the target before any colon
    // filter: report.xlsx converted with csv:Text gives report.csv.
    const QString out = folder + u'/' + QFileInfo(path).completeBaseName() + u'.' + target.section(u':', 0, 0);
    return QFile::exists(out) ? out : QString();
}
