// Spreadsheets and dBase tables, read through the system's libraries.
#include "import_file.h"

#include "db/error.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <freexl.h>
#include <minizip/unzip.h>
#include <shapefil.h>

namespace {

db::Error unreadable(const QString& path, const QString& why)
{
    // Every read failure becomes a RuleRefused error with the path and the reason in one French
    // sentence.
    return db::Error(db::ErrorKind::RuleRefused, QStringLiteral("Le fichier « %1 » ne peut pas être lu : %2").arg(path, why));
}

// The first row gives the captions, the others the rows; empty rows are left out.
ImportSheet fromGrid(QList<QStringList> grid)
{
    ImportSheet sheet;
    // Trailing empty rows, padding included, are dropped before the first row is taken, so an
    // empty grid yields an empty sheet.
    while (!grid.isEmpty() && grid.last().join(QString()).trimmed().isEmpty())
        grid.removeLast();
    if (grid.isEmpty())
        return sheet;
    sheet.header = grid.takeFirst();
    // Blank captions at the right end are dropped; the size of the header then sets the width of
    // every row.
    while (!sheet.header.isEmpty() && sheet.header.last().trimmed().isEmpty())
        sheet.header.removeLast();
    for (QStringList& row : grid) {
        if (row.join(QString()).trimmed().isEmpty())
            continue;
        // Short rows are padded with empty texts and long ones are cut: with 3 captions, ["a"]
        // becomes ["a","",""].
        row.resize(sheet.header.size());
        sheet.rows << row;
    }
    return sheet;
}

// The zip reader of the library that writes our own workbooks (a second one in the same program
// would clash with it).
class Zip {
public:
    // A null handle means the file could not be opened as a zip; isOpen reports this, and the
    // other members are used only after that check.
    explicit Zip(const QString& path) : zip_(unzOpen64(QFile::encodeName(path).constData())) {}
    ~Zip()
    {
        if (zip_)
            unzClose(zip_);
    }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;
    bool isOpen() const { return zip_ != nullptr; }

    // The last argument asks minizip for a case-sensitive name match; on success that entry
    // becomes the current file.
    bool contains(const QString& name) { return unzLocateFile(zip_, name.toUtf8().constData(), 1) == UNZ_OK; }
    QByteArray entry(const QString& name)
    {
        // A missing entry gives an empty array, from which sharedStrings yields an empty list.
        if (!contains(name) || unzOpenCurrentFile(zip_) != UNZ_OK)
            return {};
        QByteArray bytes;
        char buffer[65536];
        int n = 0;
        // Reads in 64 KiB chunks until the reader returns 0 at the end or a negative error.
        while ((n = unzReadCurrentFile(zip_, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, n);
        unzCloseCurrentFile(zip_);
        return bytes;
    }
    QStringList names()
    {
        QStringList list;
        // Walks the entries in the archive's order.
        for (int r = unzGoToFirstFile(zip_); r == UNZ_OK; r = unzGoToNextFile(zip_)) {
            char name[1024] = {};
            if (unzGetCurrentFileInfo64(zip_, nullptr, name, sizeof name - 1, nullptr, 0, nullptr, 0) == UNZ_OK)
                list << QString::fromUtf8(name);
        }
        return list;
    }

private:
    unzFile zip_;
};

// "AB12" -> column 27 (0-based)
int columnOfReference(QStringView reference)
{
    int column = 0;
    for (QChar c : reference) {
        if (!c.isLetter())
            break;
        // Letters are read in base 26 with A as 1: "B7" gives 2, and minus 1 that is column 1. The
        // first non-letter ends the scan.
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return column - 1;
}

QStringList sharedStrings(const QByteArray& xmlBytes)
{
    QStringList strings;
    QXmlStreamReader xml(xmlBytes);
    QString current;
    bool inItem = false;
    bool inPhonetic = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("si")) {
                // Each si item becomes one string, and its index is its order in the list; its t
                // runs are joined, so "Bon" and "jour" give "Bonjour".
                inItem = true;
                current.clear();
            } else if (xml.name() == QLatin1String("rPh")) {
                // Runs inside rPh are phonetic readings and are kept out of the text.
                inPhonetic = true;
            } else if (xml.name() == QLatin1String("t") && inItem && !inPhonetic) {
                current += xml.readElementText();
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("si")) {
                strings << current;
                inItem = false;
            } else if (xml.name() == QLatin1String("rPh")) {
                inPhonetic = false;
            }
        }
    }
    return strings;
}

} // namespace

ImportSheet readXlsx(const QString& path)
{
    Zip zip(path);
    if (!zip.isOpen())
        throw unreadable(path, QStringLiteral("ce n'est pas un classeur .xlsx."));
    const QStringList strings = sharedStrings(zip.entry(QStringLiteral("xl/sharedStrings.xml")));
    // Tries the first sheet by its usual name, otherwise takes the first worksheet entry in the
    // archive's order.
    QString sheetName = QStringLiteral("xl/worksheets/sheet1.xml");
    if (!zip.contains(sheetName)) {
        const QStringList names = zip.names().filter(QRegularExpression(QStringLiteral("^xl/worksheets/[^/]+\\.xml$")));
        if (names.isEmpty())
            throw unreadable(path, QStringLiteral("le classeur n'a pas de feuille."));
        sheetName = names.first();
    }
    QXmlStreamReader xml(zip.entry(sheetName));
    QList<QStringList> grid;
    QStringList row;
    int column = -1;
    QString type;
    QString value;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("row")) {
                row.clear();
                // A row numbered n pads the grid to n-1 rows so that it lands at index n-1: after
                // rows 1 and 2, a row numbered 5 first adds two empty rows.
                const int number = xml.attributes().value(QLatin1String("r")).toInt();
                while (number > 0 && grid.size() < number - 1)
                    grid << QStringList();
            } else if (xml.name() == QLatin1String("c")) {
                const QStringView reference = xml.attributes().value(QLatin1String("r"));
                // A cell without a reference goes into the next free column of the row.
                column = reference.isEmpty() ? int(row.size()) : columnOfReference(reference);
                type = xml.attributes().value(QLatin1String("t")).toString();
                value.clear();
            } else if (xml.name() == QLatin1String("v") || (xml.name() == QLatin1String("t") && type == QLatin1String("inlineStr"))) {
                value += xml.readElementText();
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("c") && column >= 0) {
                // A shared-string cell holds an index, and an index outside the list gives an
                // empty text. Booleans become "True" or "False", which valueFor reads as 1 or 0.
                if (type == QLatin1String("s"))
                    value = strings.value(value.toInt());
                else if (type == QLatin1String("b"))
                    value = value == QLatin1String("1") ? QStringLiteral("True") : QStringLiteral("False");
                // Skipped columns are filled with empty texts so that the value sits at its own
                // index.
                while (row.size() <= column)
                    row << QString();
                row[column] = value;
                column = -1;
            } else if (xml.name() == QLatin1String("row")) {
                grid << row;
            }
        }
    }
    // Broken XML throws only after the loop, and the rows read before the error are dropped with
    // it.
    if (xml.hasError())
        throw unreadable(path, xml.errorString());
    return fromGrid(grid);
}

ImportSheet readXls(const QString& path)
{
    const void* handle = nullptr;
    // freexl may still hand back a handle on failure, so it is closed before throwing.
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        throw unreadable(path, QStringLiteral("ce n'est pas un classeur .xls."));
    }
    QList<QStringList> grid;
    unsigned int rows = 0;
    unsigned short columns = 0;
    // Only the first worksheet is read. If it cannot be selected or measured, the grid stays empty
    // and fromGrid returns an empty sheet.
    if (freexl_select_active_worksheet(handle, 0) == FREEXL_OK
        && freexl_worksheet_dimensions(handle, &rows, &columns) == FREEXL_OK) {
        for (unsigned int r = 0; r < rows; ++r) {
            QStringList row;
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                QString text;
                // A cell that cannot be read, or has another type such as empty, gives an empty
                // text in its place.
                if (freexl_get_cell_value(handle, r, c, &cell) == FREEXL_OK) {
                    switch (cell.type) {
                    case FREEXL_CELL_INT:
                        text = QString::number(cell.value.int_value);
                        break;
                    case FREEXL_CELL_DOUBLE:
                        // Fifteen significant digits in 'g' form, so 1234.5 prints as "1234.5" and
                        // 3.0 as "3".
                        text = QString::number(cell.value.double_value, 'g', 15);
                        break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME:
                    case FREEXL_CELL_TIME:
                        text = QString::fromUtf8(cell.value.text_value);
                        break;
                    default:
                        break;
                    }
                }
                row << text;
            }
            grid << row;
        }
    }
    freexl_close(handle);
    return fromGrid(grid);
}

ImportSheet readDbf(const QString& path)
{
    DBFHandle dbf = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!dbf)
        throw unreadable(path, QStringLiteral("ce n'est pas une table dBase."));
    ImportSheet sheet;
    // The header comes from the field names, not from a first row. This sheet does not go through
    // fromGrid, so empty rows are kept.
    const int fields = DBFGetFieldCount(dbf);
    for (int f = 0; f < fields; ++f) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        DBFGetFieldInfo(dbf, f, name, nullptr, nullptr);
        sheet.header << decodeText(QByteArray(name)).trimmed();
    }
    const int records = DBFGetRecordCount(dbf);
    for (int r = 0; r < records; ++r) {
        // Records flagged as deleted are left out.
        if (DBFIsRecordDeleted(dbf, r))
            continue;
        QStringList row;
        for (int f = 0; f < fields; ++f)
            row << (DBFIsAttributeNULL(dbf, r, f) ? QString()
                                                  : decodeText(QByteArray(DBFReadStringAttribute(dbf, r, f))).trimmed());
        sheet.rows << row;
    }
    DBFClose(dbf);
    return sheet;
}
