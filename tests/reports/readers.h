#pragma once

#include <QString>
#include <QStringList>

// Independent readers of the files the engine writes.
QString runTool(const QString& program, const QStringList& args, int* exitCode = nullptr);
QStringList pdfPages(const QString& path);   // pdftotext -layout, one text per page
QString xlsxCsv(const QString& path);        // xlsx2csv
QString rtfText(const QString& path);        // unrtf --text, after its banner and title
// The cells of the first sheet as "A1=n:1234.5" (number) or "A1=s" (text), read from the XML.
QStringList xlsxCellTypes(const QString& path);
