#include "register_screens.h"

#include "account_screens.h"
#include "frm_utilisateur.h"
#include "register_bills.h"
#include "register_clients.h"
#include "register_company.h"
#include "register_credit_notes.h"
#include "register_invoices.h"
#include "register_purchase_invoices.h"
#include "register_quotes.h"
#include "register_payments.h"
#include "register_services.h"
#include "register_stock.h"
#include "register_supplier_payments.h"
#include "register_suppliers.h"
#include "register_wip.h"
#include "register_withholding.h"
#include "screen_registry.h"

// One line per screen. The main window asks for these names (see main_window/ribbon_entries.cpp);
// a name nobody registered leaves its entry on the ribbon, opening nothing.
// Period reports are registered the same way, under the names of the entries' table
// ("EtatChiffreAffaire" ...): their factory asks for the dates, shows the report and returns null.
void registerAllScreens()
{
    registerScreen(QStringLiteral("TFrmUtilisateur"), [](QWidget* parent) { return new TFrmUtilisateur(parent); });
    registerCompanyScreens();   // Tfrmsociete, TFrmMonnaie
    registerServiceScreens();   // TFrmserviceSelect
    registerClientScreens();    // TFrmClient, TFrmClientSelect, EtatEcheancesClients, EtatChiffreAffaire
    registerWipScreens();       // TFrmencours
    registerSupplierScreens();  // TFrmFournis, TFrmFrsSelect, EtatEngagementsFournisseurs
    registerStockScreens();     // TfrmproduitSelect, TFrmchargeSelect, EtatStocks
    registerInvoiceScreens();   // Tfrmfacture
    registerPurchaseInvoiceScreens(); // TFrmfacturefournisseur, EtatDepensesAchats
    registerCreditNoteScreens(); // TFrmfactureavoir
    registerQuoteScreens();     // TFrmclientdevis
    registerPaymentScreens();   // TFrmRegClient
    registerSupplierPaymentScreens(); // TFrmRegFournisseur
    registerAccountScreens();   // TFrmCompte, TFrmMvtComptes
    registerWithholdingScreens(); // TfRMretenuesource, EtatRetenuesSource
    registerBillScreens();      // TFrmeffets
}
