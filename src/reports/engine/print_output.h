#pragma once

#include "page_model.h"

class QPrinter;
class QWidget;

namespace reports {

// Prints every page on the printer as it is set up, with the "Printing progress" window when a
// parent is given. False when the printer cannot start or the user cancels.
bool printModel(const PageModel& model, QPrinter& printer, QWidget* progressParent = nullptr);

// Direct print on the default printer, with the progress window.
bool printReport(const PageModel& model, QWidget* parent);

// Sets the printer's paper to the report's.
void preparePrinter(QPrinter& printer, const PageModel& model);

} // namespace reports
