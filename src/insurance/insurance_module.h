#pragma once

#include "area_module.h"

// The insurance agency: its code lists, contracts and claims, and the closing of days that locks
// the receipts of a closed day.
extern const AreaModule insuranceModule;

// The screens alone, for the tests that open only those.
void registerInsuranceScreens(); // the four code lists, Tfrmcontratabonnement, TFrmsinistre, TFRMCLOTURE
