#pragma once

#include "area_module.h"

// What client and supplier payments share: the rules of their tables. Their screens are the
// sales' and the purchases' own, built on the payment screen of this folder.
extern const AreaModule paymentsModule;
