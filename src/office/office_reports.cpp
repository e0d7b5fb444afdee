/*
 * Declares the agenda's two task lists, all tasks and the pending ones, as list reports.
 */
#include "office_reports.h"

#include "agenda_reports.h"
#include "list_report_action.h"

namespace agenda {

void registerAgendaReports()
{
    declareListReport(allTasksReport());
    declareListReport(pendingTasksReport());
}

} // namespace agenda
