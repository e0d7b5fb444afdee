#pragma once

// "Export TEIF" of the client invoice list and of the credit-note list: the documents marked in the
// list (several rows selected, with Shift or Ctrl), else the current one, each written as an
// electronic invoice into a folder the user chooses. Every document is checked before any file is
// written: one that lacks a datum is named with it, and then no file is written at all.

#include "teif_invoice.h"

#include <QList>

class ListScreen;

void addTeifExport(ListScreen& list, sales::teif::Kind kind);

// The numbers the export takes: the selected rows' when there are several, else the current one.
QList<int> teifExportNumbers(const ListScreen& list);
