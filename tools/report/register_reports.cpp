#include "register_reports.h"

#include "account_reports.h"
#include "encours_report.h"
#include "purchases_report.h"
#include "payment_receipt.h"
#include "statement_commands.h"
#include "stock_reports.h"
#include "supplier_due_reports.h"
#include "supplier_reports.h"
#include "withholding_statement.h"

void registerAllReportCommands()
{
    wip::registerReportCommands(); // encours
    sales::registerReceiptCommand(); // recu-reglement
    purchases::registerSupplierReportCommands(); // liste-fournisseurs, soldes-fournisseurs, releve-fournisseur
    purchases::registerStockReportCommands();    // etat-stock, fiche-stock
    purchases::registerPurchaseReportCommands(); // achats
    purchases::registerSupplierDueCommands();    // echeances-fournisseurs, echeances-fournisseur
    bank::registerReportCommands(); // statement, balances, cheques
    statements::registerReportCommands(); // releve-client, soldes-clients, echeances-clients, echeances-client,
                                          // factures-non-reglees, chiffre-affaire
    withholding::registerWithholdingReportCommands(); // etat-retenues
}
