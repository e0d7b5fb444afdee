#include "register_documents.h"

#include "avoir_print.h"
#include "invoice_print.h"

void registerAllDocumentCommands()
{
    sales::registerInvoiceCommand(); // invoice
    sales::registerAvoirCommands();  // credit-note, quote
}
