/*
 * Registers the suppliers list, the supplier picker and the supplier commitments report under
 * their screen names.
 */
#include "register_suppliers.h"

#include "list_screen.h"
#include "screen_registry.h"
#include "supplier_screens.h"
#include "supplier_select.h"

void registerSupplierScreens()
{
    registerScreen(QStringLiteral("TFrmFournis"), [](QWidget* parent) { return createSupplierList(parent); });
    registerScreen(QStringLiteral("TFrmFrsSelect"), [](QWidget* parent) { return new TFrmFrsSelect(parent); });
    // This factory shows the due report itself and returns no widget to open.
    registerScreen(QStringLiteral("EtatEngagementsFournisseurs"), [](QWidget* parent) -> QWidget* {
        supplierDueReport(parent);
        return nullptr;
    });
}
