#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What an import reads from a file: the captions of its first row and the rows below, as texts.
struct ImportSheet {
    QStringList header;
    QList<QStringList> rows;
};

struct ImportReadOptions {
    QChar separator;   // delimited text; null: the most frequent of ; , tab | in the first line
    QList<int> widths; // fixed-width text: the characters of each column, the first row's captions included
};

// The kinds the import reads, by the file's extension: .csv .txt .tsv (delimited, or fixed width
// when widths are given), .xlsx, .xls, .dbf, .xml. Text is UTF-8, or Windows-1252 when it is not
// valid UTF-8. An unreadable file throws db::Error with a French message naming it.
ImportSheet readImportFile(const QString& path, const ImportReadOptions& options = {});
// The file filter of the import's open dialog.
QString importFileFilter();

// The readers, one per kind.
QString decodeText(const QByteArray& bytes); // UTF-8 (with or without its mark) or Windows-1252
ImportSheet readDelimited(const QString& text, QChar separator = {});
ImportSheet readFixedWidth(const QString& text, const QList<int>& widths);
ImportSheet readXlsx(const QString& path);
ImportSheet readXls(const QString& path);
ImportSheet readDbf(const QString& path);
ImportSheet readXml(const QByteArray& bytes);
