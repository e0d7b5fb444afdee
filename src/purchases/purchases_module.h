#pragma once

#include "area_module.h"

// Suppliers, products and charges, purchase invoices, supplier payments and bills of exchange.
extern const AreaModule purchasesModule;

// The screens of one folder, for the tests that open only those.
void registerSupplierScreens();        // TFrmFournis, TFrmFrsSelect, EtatEngagementsFournisseurs
void registerStockScreens();           // TfrmproduitSelect, TFrmchargeSelect, EtatStocks
void registerPurchaseInvoiceScreens(); // TFrmfacturefournisseur, EtatDepensesAchats
void registerSupplierPaymentScreens(); // TFrmRegFournisseur
void registerBillScreens();            // TFrmeffets
