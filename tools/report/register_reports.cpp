#include "register_reports.h"

#include "encours_report.h"

void registerAllReportCommands()
{
    wip::registerReportCommands(); // encours
}
