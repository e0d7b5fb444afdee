// XML: each element under the root is a row, each of its child elements (or attributes) a field
// named after it.
#include "import_file.h"

#include "db/error.h"

#include <QXmlStreamReader>

// Tracks depth: depth 1 is the root, each depth-2 element starts a record seeded with its
// attributes, and each depth-3 child adds a field holding its direct text. Text of deeper elements
// is not collected. The header is every name in first-seen order across all records.
ImportSheet readXml(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    QList<QList<std::pair<QString, QString>>> records;
    int depth = 0;
    QList<std::pair<QString, QString>> record;
    QString fieldName;
    QString fieldText;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (depth == 2) {
                record.clear();
                for (const QXmlStreamAttribute& a : xml.attributes())
                    record.append({a.name().toString(), a.value().toString()});
            } else if (depth == 3) {
                fieldName = xml.name().toString();
                fieldText.clear();
            }
        } else if (xml.isCharacters() && depth == 3) {
            fieldText += xml.text();
        } else if (xml.isEndElement()) {
            if (depth == 3)
                record.append({fieldName, fieldText});
            else if (depth == 2)
                records.append(record);
            --depth;
        }
    }
    // The error is checked after the loop, and the throw discards the records read before it.
    if (xml.hasError())
        throw db::Error(db::ErrorKind::RuleRefused,
                        QStringLiteral("Le fichier XML est mal formé (ligne %1) : %2")
                            .arg(xml.lineNumber())
                            .arg(xml.errorString()));
    ImportSheet sheet;
    for (const auto& r : records)
        for (const auto& [name, value] : r)
            if (!sheet.header.contains(name))
                sheet.header << name;
    for (const auto& r : records) {
        // A list of empty strings as long as the header, so fields a record lacks stay empty; a
        // name repeated in one record keeps its last value.
        QStringList row(sheet.header.size());
        for (const auto& [name, value] : r)
            row[sheet.header.indexOf(name)] = value;
        sheet.rows << row;
    }
    return sheet;
}
