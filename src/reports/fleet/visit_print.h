#pragma once

#include "document_print.h"

namespace fleet {

// The printed inspection visit (`talvo-admin visite-materiel`): its header from the visit's own row,
// odometer included, then its controls in order with their observations.
const reports::DocumentPrintDecl& visitPrint();

} // namespace fleet
