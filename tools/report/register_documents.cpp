/*
 * Registers the document commands, one call per module. The trailing comments name the commands
 * each call adds.
 */
#include "register_documents.h"

#include "avoir_print.h"
#include "bill_print.h"
#include "invoice_print.h"
#include "withholding_statement.h"

void registerAllDocumentCommands()
{
    sales::registerInvoiceCommand(); // invoice
    withholding::registerCertificateCommands(); // certificat-retenue, certificat-facture
    sales::registerAvoirCommands();  // credit-note, quote
    bills::registerBillCommand();    // bill
}
