/*
 * Adds the company screen and the currency list to the screen registry under their class names;
 * each factory builds a new screen for the given parent.
 */
#include "register_company.h"

#include "company_screen.h"
#include "currency_screens.h"
#include "list_screen.h"
#include "screen_registry.h"

void registerCompanyScreens()
{
    registerScreen(QStringLiteral("Tfrmsociete"), [](QWidget* parent) { return new Tfrmsociete(parent); });
    registerScreen(QStringLiteral("TFrmMonnaie"), [](QWidget* parent) { return createCurrencyList(parent); });
}
