/*
 * Registers the purchase invoice list and the purchases report, which runs as a dialog and returns
 * no window.
 */
#include "register_purchase_invoices.h"

#include "frsfacture_screens.h"
#include "list_screen.h"
#include "screen_registry.h"

void registerPurchaseInvoiceScreens()
{
    registerScreen(QStringLiteral("TFrmfacturefournisseur"), [](QWidget* parent) { return createFrsFactureList(parent); });
    registerScreen(QStringLiteral("EtatDepensesAchats"), [](QWidget* parent) -> QWidget* {
        runPurchasesReport(parent);
        return nullptr;
    });
}
