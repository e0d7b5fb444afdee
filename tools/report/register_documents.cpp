#include "register_documents.h"

#include "invoice_print.h"

void registerAllDocumentCommands()
{
    sales::registerInvoiceCommand(); // invoice
}
