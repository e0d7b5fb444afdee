/*
 * Declares the company area module, whose registration adds the user screen and then the company
 * and currency screens; registerCompanyScreens can also be called alone to register just those two
 * screens.
 */
#include "company_module.h"

#include "company_screen.h"
#include "currency_screens.h"
#include "frm_utilisateur.h"
#include "list_screen.h"
#include "screen_registry.h"

namespace {

void registerCompanyAndUserScreens()
{
    registerScreen(QStringLiteral("TFrmUtilisateur"), [](QWidget* parent) { return new TFrmUtilisateur(parent); });
    registerCompanyScreens();
}

} // namespace

const AreaModule companyModule{"company", nullptr, &registerCompanyAndUserScreens, nullptr};

void registerCompanyScreens()
{
    registerScreen(QStringLiteral("Tfrmsociete"), [](QWidget* parent) { return new Tfrmsociete(parent); });
    registerScreen(QStringLiteral("TFrmMonnaie"), [](QWidget* parent) { return createCurrencyList(parent); });
}
