#pragma once

#include "area_module.h"

// The office tools: agenda, telephone directory, data import, data wipe.
extern const AreaModule officeModule;
