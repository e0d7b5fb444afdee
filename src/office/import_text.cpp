// Text files: the encoding, delimited and fixed-width rows.
#include "import_file.h"

#include <QStringDecoder>

namespace {

// Windows-1252's 0x80-0x9F; elsewhere it is Latin-1. Unassigned bytes keep their Latin-1 value.
constexpr char16_t cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Splits on LF and drops a trailing CR, so LF and CRLF files give the same lines. Blank or
// whitespace-only lines at the end are removed; blank lines in the middle stay, and readFixedWidth
// skips those itself.
QStringList splitLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// Counts each candidate in the first line and keeps the most frequent. A tie keeps the earlier
// candidate, and a line with none of them gives ';'. For "a,b;c,d", ';' counts 1, then ',' counts
// 2 and wins.
QChar guessSeparator(const QString& firstLine)
{
    QChar best = QLatin1Char(';');
    int most = 0;
    for (QChar c : {QLatin1Char(';'), QLatin1Char(','), QLatin1Char('\t'), QLatin1Char('|')}) {
        const int n = int(firstLine.count(c));
        if (n > most) {
            most = n;
            best = c;
        }
    }
    return best;
}

} // namespace

// Tries strict UTF-8 first, dropping a leading BOM. If any sequence is invalid, the whole text is
// decoded again byte by byte, so one file never mixes the two encodings.
QString decodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    text.clear();
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto b = uchar(byte);
        // Inside this test b - 0x80 lies in 0..31, the table's 32 entries; every other byte
        // becomes the code point of the same value.
        text.append(b >= 0x80 && b < 0xA0 ? QChar(cp1252High[b - 0x80]) : QChar(b));
    }
    return text;
}

// Quoted fields may hold the separator, doubled quotes and line breaks.
ImportSheet readDelimited(const QString& text, QChar separator)
{
    ImportSheet sheet;
    // A null separator means it is guessed from the first physical line, even when that line sits
    // inside a quoted field.
    if (separator.isNull())
        separator = guessSeparator(text.section(QLatin1Char('\n'), 0, 0));
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // Marks that a field has ended in the current row, so a last line without a newline that ends
    // on a separator still makes a row.
    bool any = false;
    auto endField = [&] {
        row << field;
        field.clear();
        any = true;
    };
    auto endRow = [&] {
        endField();
        // A line that holds only one blank field, such as an empty line, is not kept as a row.
        if (!(row.size() == 1 && row.first().trimmed().isEmpty()))
            rows << row;
        row.clear();
        any = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.trimmed().isEmpty()) {
            field.clear();
            quoted = true;
        } else if (c == separator) {
            endField();
        } else if (c == QLatin1Char('\n')) {
            endRow();
        } else if (c != QLatin1Char('\r')) {
            field += c;
        }
    }
    if (any || !field.isEmpty())
        endRow();
    // The first row kept becomes the header, and all the others are data rows.
    if (!rows.isEmpty())
        sheet.header = rows.takeFirst();
    sheet.rows = rows;
    return sheet;
}

// Cuts each line into the widths from the left, trimming each piece. A short line gives empty
// trailing fields, and text past the last width is dropped: with widths {3, 2}, "abcde f" gives
// "abc" and "de". The first line is the header, and blank lines after it are skipped.
ImportSheet readFixedWidth(const QString& text, const QList<int>& widths)
{
    ImportSheet sheet;
    QStringList lines = splitLines(text);
    auto cut = [&](const QString& line) {
        QStringList fields;
        int at = 0;
        for (int width : widths) {
            fields << line.mid(at, width).trimmed();
            at += width;
        }
        return fields;
    };
    if (lines.isEmpty())
        return sheet;
    sheet.header = cut(lines.takeFirst());
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            sheet.rows << cut(line);
    return sheet;
}
