#include "register_reports.h"

#include "account_reports.h"
#include "encours_report.h"
#include "stock_reports.h"
#include "supplier_reports.h"
#include "withholding_statement.h"

void registerAllReportCommands()
{
    wip::registerReportCommands(); // encours
    purchases::registerSupplierReportCommands(); // liste-fournisseurs, soldes-fournisseurs, releve-fournisseur
    purchases::registerStockReportCommands();    // etat-stock, fiche-stock
    bank::registerReportCommands(); // statement, balances, cheques
    withholding::registerWithholdingReportCommands(); // certificat-retenue, certificat-facture, etat-retenues
}
