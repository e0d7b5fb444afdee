#pragma once

#include <QString>
#include <QStringList>

// Independent readers of the files the engine writes. The text readers give what a reader sees: a
// non-breaking space between thousands ("1 310.000") reads as a space.
QString runTool(const QString& program, const QStringList& args, int* exitCode = nullptr);
QStringList pdfPages(const QString& path);   // pdftotext -layout, one text per page
QString xlsxCsv(const QString& path);        // xlsx2csv
QString rtfText(const QString& path);        // unrtf --text, after its banner and title
// The page footers of an .rtf (which unrtf leaves out), each read by unrtf as a document of its own.
QString rtfFooters(const QString& path);

// A Python able to import openpyxl: the system's, even when another one comes first on the path.
QString python();

// Every cell of the first sheet with a value, read by openpyxl: "B5\tn\t1234.5\t#,##0.000"; the
// type is n (number), s (text) or d (date, the value as yyyy-mm-dd).
QStringList xlsxCells(const QString& path);
// The sheet's print set-up as "key=value" lines: paper, orientation, fitToPage, fitToWidth,
// fitToHeight, titleRows, merged.
QStringList xlsxPrintSetup(const QString& path);

// What the file holds, from its first bytes and, for a zip, its parts: "pdf", "xlsx", "rtf" or "".
QString fileKind(const QString& path);

// The path of a LibreOffice program when one is installed, else empty.
QString officeProgram();
// The file converted by LibreOffice into the target format ("pdf", "csv") in the folder; empty
// when the conversion fails.
QString officeConvert(const QString& path, const QString& target, const QString& folder);
