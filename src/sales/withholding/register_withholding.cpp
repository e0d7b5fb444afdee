/*
 * Registers two entries with the screen registry: one opens the withholding list, the other runs
 * the periodic statement and returns no widget.
 */
#include "register_withholding.h"

#include "list_screen.h"
#include "screen_registry.h"
#include "withholding_screens.h"

void registerWithholdingScreens()
{
    registerScreen(QStringLiteral("TfRMretenuesource"), [](QWidget* parent) { return createRetenueSourceList(parent); });
    registerScreen(QStringLiteral("EtatRetenuesSource"), [](QWidget* parent) -> QWidget* {
        runWithholdingStatement(parent);
        return nullptr;
    });
}
