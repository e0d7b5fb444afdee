#pragma once

// Registers every report that talvo-admin report can write (one line per report module).
void registerAllReportCommands();
