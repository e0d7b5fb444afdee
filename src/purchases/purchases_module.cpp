/*
 * Declares the purchases area as one module with three registrars: table rules per dataset,
 * screens per folder, and command-line reports. The table rules attach bill, invoice and
 * invoice-line rules to their datasets by name. Screens come from five folder registrars, which
 * are also public so that tests can register a single folder. Each report entry runs its dialog
 * directly and registers no window.
 */
#include "purchases_module.h"

#include "bill_print.h"
#include "bill_screens.h"
#include "bill_tables.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "frsfacture_rules.h"
#include "frsfacture_screens.h"
#include "list_screen.h"
#include "product_screens.h"
#include "purchases_report.h"
#include "reg_fournisseur_screens.h"
#include "screen_registry.h"
#include "stock_reports.h"
#include "supplier_due_reports.h"
#include "supplier_reports.h"
#include "supplier_screens.h"
#include "supplier_select.h"
#include "table_rules.h"

namespace {

void registerPurchasesTableRules()
{
    // Each installer receives the dataset by name. Only the invoice header rules also take the
    // company settings from the data service.
    registerTableRules(ds::ieffets, [](db::Dataset& d, TDataservice&) { installBillTableRules(d); });
    registerTableRules(ds::ifrsfacture, [](db::Dataset& d, TDataservice& m) { installFrsFactureRules(d, m.Isociete()); });
    registerTableRules(ds::ifrsfacturedetail, [](db::Dataset& d, TDataservice&) { installFrsFactureDetailRules(d); });
}

void registerPurchasesScreens()
{
    registerSupplierScreens();
    registerStockScreens();
    registerPurchaseInvoiceScreens();
    registerSupplierPaymentScreens();
    registerBillScreens();
}

void registerPurchasesCommands()
{
    // The trailing comments give the command names each registrar adds.
    purchases::registerSupplierReportCommands(); // liste-fournisseurs, soldes-fournisseurs, releve-fournisseur
    purchases::registerStockReportCommands();    // etat-stock, fiche-stock
    purchases::registerPurchaseReportCommands(); // achats
    purchases::registerSupplierDueCommands();    // echeances-fournisseurs, echeances-fournisseur
    bills::registerBillCommand();                // bill
}

} // namespace

// The module's name and its three registration steps, passed as table rules, screens and commands.
const AreaModule purchasesModule{"purchases", &registerPurchasesTableRules, &registerPurchasesScreens,
                                 &registerPurchasesCommands};

void registerSupplierScreens()
{
    registerScreen(QStringLiteral("TFrmFournis"), [](QWidget* parent) { return createSupplierList(parent); });
    registerScreen(QStringLiteral("TFrmFrsSelect"), [](QWidget* parent) { return new TFrmFrsSelect(parent); });
    // The report runs at once and nullptr is returned, so no window is kept for this name.
    registerScreen(QStringLiteral("EtatEngagementsFournisseurs"), [](QWidget* parent) -> QWidget* {
        supplierDueReport(parent);
        return nullptr;
    });
}

void registerStockScreens()
{
    // Both lists open in Manage mode, where choosing a row edits it rather than returning it.
    registerScreen(QStringLiteral("TfrmproduitSelect"),
                   [](QWidget* parent) { return new TfrmproduitSelect(CallingMode::Manage, parent); });
    registerScreen(QStringLiteral("TFrmchargeSelect"),
                   [](QWidget* parent) { return new TFrmchargeSelect(CallingMode::Manage, parent); });
    registerScreen(QStringLiteral("EtatStocks"), [](QWidget* parent) -> QWidget* {
        runStockReport(parent);
        return nullptr;
    });
}

void registerPurchaseInvoiceScreens()
{
    registerScreen(QStringLiteral("TFrmfacturefournisseur"), [](QWidget* parent) { return createFrsFactureList(parent); });
    registerScreen(QStringLiteral("EtatDepensesAchats"), [](QWidget* parent) -> QWidget* {
        runPurchasesReport(parent);
        return nullptr;
    });
}

void registerSupplierPaymentScreens()
{
    registerScreen(QStringLiteral("TFrmRegFournisseur"), [](QWidget* parent) { return createRegFournisseurList(parent); });
}

void registerBillScreens()
{
    registerScreen(QStringLiteral("TFrmeffets"), [](QWidget* parent) { return createBillList(parent); });
}
