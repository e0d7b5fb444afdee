/*
 * Holds the fixed list of area modules and runs one chosen registration hook on each area, in list
 * order. registerEach takes a pointer to an AreaModule member and calls it only where the area
 * sets it, so an area may leave hooks empty. registerAreas runs table rules first, then screens,
 * then commands.
 */
#include "areas.h"

#include "area_module.h"
#include "bank_module.h"
#include "company_module.h"
#include "fleet_module.h"
#include "insurance_module.h"
#include "office_module.h"
#include "payments_module.h"
#include "purchases_module.h"
#include "sales_module.h"

namespace {

// Adding an area: its folder with its registration unit, and one line here.
const AreaModule* const areas[] = {
    &companyModule, &salesModule, &purchasesModule, &paymentsModule, &bankModule, &fleetModule, &insuranceModule,
    &officeModule,
};

using Part = decltype(&AreaModule::screens);

void registerEach(Part part)
{
    for (const AreaModule* area : areas)
        if (area->*part)
            (area->*part)();
}

} // namespace

void registerAreas()
{
    registerAreaTableRules();
    registerEach(&AreaModule::screens);
    registerAreaCommands();
}

void registerAreaTableRules()
{
    registerEach(&AreaModule::tableRules);
}

void registerAreaCommands()
{
    registerEach(&AreaModule::commands);
}
