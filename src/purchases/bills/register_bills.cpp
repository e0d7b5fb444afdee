/*
 * Registers the bills list under TFrmeffets, building a new one each time it is opened.
 */
#include "register_bills.h"

#include "bill_screens.h"
#include "list_screen.h"
#include "screen_registry.h"

void registerBillScreens()
{
    registerScreen(QStringLiteral("TFrmeffets"), [](QWidget* parent) { return createBillList(parent); });
}
