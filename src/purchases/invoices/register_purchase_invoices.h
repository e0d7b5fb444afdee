#pragma once

// TFrmfacturefournisseur, and the purchases report under its ribbon name EtatDepensesAchats.
void registerPurchaseInvoiceScreens();
