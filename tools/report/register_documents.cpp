#include "register_documents.h"

#include "invoice_print.h"
#include "withholding_statement.h"

void registerAllDocumentCommands()
{
    sales::registerInvoiceCommand(); // invoice
    withholding::registerCertificateCommands(); // certificat-retenue, certificat-facture
}
