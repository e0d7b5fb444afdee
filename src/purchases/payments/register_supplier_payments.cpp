/*
 * Registers the supplier payments list under its class name TFrmRegFournisseur.
 */
#include "register_supplier_payments.h"

#include "list_screen.h"
#include "reg_fournisseur_screens.h"
#include "screen_registry.h"

void registerSupplierPaymentScreens()
{
    registerScreen(QStringLiteral("TFrmRegFournisseur"), [](QWidget* parent) { return createRegFournisseurList(parent); });
}
