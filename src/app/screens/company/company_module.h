#pragma once

#include "area_module.h"

// The company's settings, its currencies and the users with their rights.
extern const AreaModule companyModule;

// "Tfrmsociete" and "TFrmMonnaie" alone, for the tests that open only those.
void registerCompanyScreens();
