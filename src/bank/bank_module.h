#pragma once

#include "area_module.h"

// Accounts, their movements, cheque books and cheques.
extern const AreaModule bankModule;
