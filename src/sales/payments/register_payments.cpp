/*
 * Registers the client payments list under TFrmRegClient, built on demand by createRegClientList.
 */
#include "register_payments.h"

#include "list_screen.h"
#include "reg_client_screens.h"
#include "screen_registry.h"

void registerPaymentScreens()
{
    registerScreen(QStringLiteral("TFrmRegClient"), [](QWidget* parent) { return createRegClientList(parent); });
}
