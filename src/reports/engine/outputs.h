#pragma once

#include "page_model.h"

#include <QString>

namespace reports {

struct OutputOptions {
    bool archive = false; // PDF/A-1b, for files meant for keeping (--archive on the command line)
};

// The report as files, without any window. On failure they return false and say why.
bool writePdf(const PageModel& model, const QString& path, QString* error = nullptr,
              const OutputOptions& options = {});
// Numbers stay numbers: one row per detail line, headings and totals as rows of their own.
bool writeXlsx(const PageModel& model, const QString& path, QString* error = nullptr);
// Each band line becomes a table row, pages end with page breaks.
bool writeRtf(const PageModel& model, const QString& path, QString* error = nullptr);
// By the extension: .pdf, .xlsx or .rtf.
bool writeReportFile(const PageModel& model, const QString& path, QString* error = nullptr,
                     const OutputOptions& options = {});

} // namespace reports
