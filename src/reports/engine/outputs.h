#pragma once

#include "page_model.h"

#include <QString>

namespace reports {

// The report as files, without any window. On failure they return false and say why.
bool writePdf(const PageModel& model, const QString& path, QString* error = nullptr);
// Numbers stay numbers: one row per detail line, headings and totals as rows of their own.
bool writeXlsx(const PageModel& model, const QString& path, QString* error = nullptr);
// Each band line becomes a table row, pages end with page breaks.
bool writeRtf(const PageModel& model, const QString& path, QString* error = nullptr);
// By the extension: .pdf, .xlsx or .rtf.
bool writeReportFile(const PageModel& model, const QString& path, QString* error = nullptr);

} // namespace reports
