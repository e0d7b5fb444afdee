#pragma once

#include "report.h"
#include "row_source.h"

// Client movements: CLIENT, NOM, DATEE, LIBELLE, DEBIT, CREDIT. Row i belongs to client
// i / rowsPerClient; even rows are debits of 1234.5, odd rows credits of 100.25.
reports::MemorySource ledgerRows(int rows, int rowsPerClient);

// Grouped by client: a page header, column headers, a group header and footer with sums reset per
// client and a debit total running over the report, a running balance on each line, a summary,
// and a page footer with the page number and a closing line printed on the last page only.
reports::Report ledgerReport();
