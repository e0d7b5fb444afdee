/*
 * Registers the service catalogue under its class name, always opened in manage mode.
 */
#include "register_services.h"

#include "screen_registry.h"
#include "service_screens.h"

void registerServiceScreens()
{
    registerScreen(QStringLiteral("TFrmserviceSelect"), [](QWidget* parent) { return new TFrmserviceSelect(CallingMode::Manage, parent); });
}
