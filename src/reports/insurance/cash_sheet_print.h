#pragma once

#include "document_print.h"

namespace insurance {

// "Feuille de Caisse": a cash sheet with its payment to the insurer, its receipts and their totals
// (`talvo-admin feuille-caisse BASE N`).
const reports::DocumentPrintDecl& cashSheetPrint();

} // namespace insurance
