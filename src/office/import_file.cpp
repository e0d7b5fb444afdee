/*
 * Reads an import file according to its extension. The workbook and dBase readers take the path
 * and XML gets the raw bytes. Text files are decoded, then split by fixed widths or by a
 * separator.
 */
#include "import_file.h"

#include "db/error.h"

#include <QFile>
#include <QFileInfo>

QString importFileFilter()
{
    return QStringLiteral("Fichiers importables (*.csv *.txt *.tsv *.xlsx *.xls *.dbf *.xml);;"
                          "Texte délimité ou à largeur fixe (*.csv *.txt *.tsv);;Classeur Excel (*.xlsx *.xls);;"
                          "Table dBase (*.dbf);;XML (*.xml)");
}

ImportSheet readImportFile(const QString& path, const ImportReadOptions& options)
{
    const QFileInfo info(path);
    // A missing path, or one that names a directory, is a FileMissing error.
    if (!info.isFile())
        throw db::Error(db::ErrorKind::FileMissing, QStringLiteral("Le fichier « %1 » n'existe pas.").arg(path));
    // The match ignores case, so "DATA.XLSX" is read as .xlsx.
    const QString kind = info.suffix().toLower();
    if (kind == QLatin1String("xlsx"))
        return readXlsx(path);
    if (kind == QLatin1String("xls"))
        return readXls(path);
    if (kind == QLatin1String("dbf"))
        return readDbf(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error(db::ErrorKind::NoPermission,
                        QStringLiteral("Le fichier « %1 » ne peut pas être ouvert : %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (kind == QLatin1String("xml"))
        return readXml(bytes);
    // Given widths win over any separator; every other extension, such as .csv or .txt, is read as
    // text.
    if (!options.widths.isEmpty())
        return readFixedWidth(decodeText(bytes), options.widths);
    // A .tsv file with no separator given uses tab; other files pass the option through, and a
    // null one lets readDelimited choose.
    return readDelimited(decodeText(bytes), kind == QLatin1String("tsv") && options.separator.isNull()
                                                ? QChar(QLatin1Char('\t'))
                                                : options.separator);
}
