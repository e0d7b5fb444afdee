/*
 * Registers the work-in-progress list under "TFrmencours", built by createEncoursList.
 */
#include "register_wip.h"

#include "encours_screens.h"
#include "list_screen.h"
#include "screen_registry.h"

void registerWipScreens()
{
    registerScreen(QStringLiteral("TFrmencours"), [](QWidget* parent) { return createEncoursList(parent); });
}
