#pragma once

#include "list_report.h"

// The agenda's two period lists: every task, and the tasks still pending (no satisfaction yet).
// Both from the agenda's report menu and from `talvo-admin report`.
namespace agenda {
reports::ListReportDecl allTasksReport();
reports::ListReportDecl pendingTasksReport();
} // namespace agenda
