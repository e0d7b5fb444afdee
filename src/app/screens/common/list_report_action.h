#pragma once

// The program's side of a declared list report (list_report.h): its ribbon or menu action asks
// for the period (or the date) and previews the report.

#include "list_report.h"

#include <functional>
#include <optional>

class QWidget;

// What the action asks the user before the report runs; none: he cancelled. A report with a
// required filter gives its own (a picker with its period box, say).
using ListReportAsk = std::function<std::optional<reports::ListReportArgs>(QWidget* parent)>;

// The date-range dialog, or its first date alone for a situation; nothing to ask for a list
// without dates.
std::optional<reports::ListReportArgs> askListReportDates(const reports::ListReportDecl& decl, QWidget* parent);

// Asks, reads and shows the preview; a database failure is shown and nothing else happens.
void runListReport(const reports::ListReportDecl& decl, QWidget* parent, const ListReportAsk& ask = {});

// One declaration, both ways in: registers the command `talvo-admin report <decl.command>` and,
// when decl.action is set, the screen key the ribbon or a menu opens (createScreen(decl.action)
// runs the report and returns no window).
void declareListReport(const reports::ListReportDecl& decl, ListReportAsk ask = {});
