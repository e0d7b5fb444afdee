#pragma once

#include "area_module.h"

// Trucks, their maintenance and daily reports: for now the rules of their tables.
extern const AreaModule fleetModule;
