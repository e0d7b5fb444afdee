#pragma once

#include "sales_document_kind.h"

// Client quotes and pro-forma invoices ("Devis Clients"): the credit notes' screens over
// CLIENTDEVIS, without the invoice selection.
const SalesDocumentKind& quoteKind();
