/*
 * Writes the model as a PDF through files::writeWhole, which hands the lambda a device and reports
 * failure through error. writeReportFile picks the PDF, XLSX or RTF writer by the file's
 * extension.
 */
#include "files/whole_file.h"
#include "outputs.h"
#include "render.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>

namespace reports {

bool writePdf(const PageModel& model, const QString& path, QString* error, const OutputOptions& options)
{
    return files::writeWhole(path, [&](QIODevice& device) {
        QPdfWriter writer(&device);
        if (options.archive)
            writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        // At 720 dpi, renderPage's millimetre scale is 720 / 25.4 ≈ 28.3 device units per
        // millimetre.
        writer.setResolution(720);
        writer.setTitle(model.title);
        writer.setCreator(QStringLiteral("Talvo Services"));
        applyPageLayout(writer, model);
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        // One shaping cache shared by all pages, so repeated texts and amounts are shaped only
        // once.
        ShapedTexts shapes;
        for (int i = 0; i < model.pageCount(); ++i) {
            if (i > 0)
                writer.newPage();
            renderPage(painter, model, i, &shapes);
        }
        return painter.end();
    }, error);
}

bool writeReportFile(const PageModel& model, const QString& path, QString* error, const OutputOptions& options)
{
    // Lower-cased, so report.PDF is still written as PDF.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("pdf"))
        return writePdf(model, path, error, options);
    if (ext == QLatin1String("xlsx"))
        return writeXlsx(model, path, error);
    if (ext == QLatin1String("rtf"))
        return writeRtf(model, path, error);
    if (error)
        *error = QStringLiteral("Format de fichier inconnu : %1").arg(path);
    return false;
}

} // namespace reports
