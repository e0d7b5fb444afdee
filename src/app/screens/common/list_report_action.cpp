/*
 * Connects a declared list report to the program. The user is asked for its dates, or for what a
 * custom ask wants, and the pages are read over the data service's connection and previewed.
 * declareListReport registers the command, and when an action key is set it also registers a
 * screen factory that runs the report and returns no window.
 */
#include "list_report_action.h"

#include "dataservice.h"
#include "date_range_dialog.h"
#include "guarded.h"
#include "preview_dialog.h"
#include "screen_registry.h"

std::optional<reports::ListReportArgs> askListReportDates(const reports::ListReportDecl& decl, QWidget* parent)
{
    reports::ListReportArgs args;
    // A list without dates needs no dialog and runs with empty arguments.
    if (decl.dates == reports::ListDates::None)
        return args;
    TFrmSelDateDuAu dates(parent);
    dates.setSecondDateVisible(decl.dates == reports::ListDates::Period);
    if (dates.exec() != QDialog::Accepted)
        return std::nullopt;
    args.du = dates.du();
    // Only a period carries the end date; a single-date report leaves `au` unset.
    if (decl.dates == reports::ListDates::Period)
        args.au = dates.au();
    return args;
}

void runListReport(const reports::ListReportDecl& decl, QWidget* parent, const ListReportAsk& ask)
{
    // A custom ask replaces the date dialog entirely.
    const std::optional<reports::ListReportArgs> args = ask ? ask(parent) : askListReportDates(decl, parent);
    if (!args)
        return;
    guarded([&] {
        reports::previewReport(reports::listReportPages(TDataservice::instance()->connection(), decl, *args), parent);
    });
}

void declareListReport(const reports::ListReportDecl& decl, ListReportAsk ask)
{
    reports::registerListReportCommand(decl);
    if (decl.action.isEmpty())
        return;
    // `decl` and `ask` are captured by value because the factory outlives this call.
    registerScreen(decl.action, [decl, ask = std::move(ask)](QWidget* parent) -> QWidget* {
        runListReport(decl, parent, ask);
        return nullptr;
    });
}
