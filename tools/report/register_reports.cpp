#include "register_reports.h"

#include "account_reports.h"
#include "encours_report.h"

void registerAllReportCommands()
{
    wip::registerReportCommands(); // encours
    bank::registerReportCommands(); // statement, balances, cheques
}
