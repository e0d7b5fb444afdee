/*
 * Sends a laid-out PageModel to a QPrinter. preparePrinter sets the paper from the model,
 * printModel paints the pages in the printer's chosen range with an optional cancellable progress
 * window, and printReport puts the print dialog in front of both. Painting starts at the paper's
 * corner, because the model's coordinates already include the margins.
 */
#include "print_output.h"
#include "render.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <memory>

namespace reports {

void preparePrinter(QPrinter& printer, const PageModel& model)
{
    printer.setDocName(model.title);
    applyPageLayout(printer, model);
    // The page set-up dialog shows the report's margins, while painting starts at the paper's
    // corner: the model places the margins itself.
    printer.setPageMargins(model.setup.margins, QPageLayout::Millimeter);
    printer.setFullPage(true);
}

bool printModel(const PageModel& model, QPrinter& printer, QWidget* progressParent)
{
    std::unique_ptr<QProgressDialog> progress;
    if (progressParent) {
        progress = std::make_unique<QProgressDialog>(QString(), QStringLiteral("Annuler"), 0, model.pageCount(),
                                                     progressParent);
        progress->setWindowTitle(QStringLiteral("Printing progress"));
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The printer's range counts from 1, with 0 for none: fromPage 2 and toPage 3 print indices 1
    // and 2. With no range every page prints, and toPage is cut at the page count.
    const int from = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    const int to = printer.toPage() > 0 ? std::min(printer.toPage(), model.pageCount()) : model.pageCount();
    for (int i = from; i < to; ++i) {
        if (progress) {
            progress->setLabelText(QStringLiteral("Page %1 / %2").arg(i + 1).arg(model.pageCount()));
            progress->setValue(i);
            // Lets the progress window paint and receive the cancel click.
            QCoreApplication::processEvents();
            if (progress->wasCanceled()) {
                // Aborting leaves the printer Aborted, which callers use to tell a cancellation
                // from a failure.
                printer.abort();
                return false;
            }
        }
        // A new sheet before every page but the first one printed.
        if (i > from)
            printer.newPage();
        renderPage(painter, model, i);
    }
    painter.end();
    if (progress)
        progress->setValue(model.pageCount());
    return true;
}

bool printReport(const PageModel& model, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, model);
    // Without a parent nothing is asked: the pages go to the printer as preparePrinter left it.
    if (!parent)
        return printModel(model, printer, nullptr);
    // The user chooses the printer, or a PDF file when the workstation has none.
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, std::max(1, model.pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (printModel(model, printer, parent))
        return true;
    if (printer.printerState() != QPrinter::Aborted) // not cancelled by the user: it could not start
        QMessageBox::warning(parent, model.title.isEmpty() ? QStringLiteral("Impression") : model.title,
                             noPrinterMessage);
    return false;
}

} // namespace reports
