#pragma once

#include "page_model.h"

class QPrinter;
class QWidget;

namespace reports {

// Prints every page on the printer as it is set up, with the "Printing progress" window when a
// parent is given. False when the printer cannot start or the user cancels.
bool printModel(const PageModel& model, QPrinter& printer, QWidget* progressParent = nullptr);

// A direct print: with a parent, the print dialog first (a printer, or a PDF file), the progress
// window, and a message when the chosen printer cannot start; without one, the default printer.
bool printReport(const PageModel& model, QWidget* parent);
inline const QString noPrinterMessage =
    QStringLiteral("Impossible d'imprimer : aucune imprimante n'est disponible. Choisissez « Imprimer dans un fichier (PDF) ».");

// Sets the printer's paper to the report's.
void preparePrinter(QPrinter& printer, const PageModel& model);

} // namespace reports
