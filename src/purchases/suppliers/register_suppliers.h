#pragma once

// Makes "TFrmFournis" and "TFrmFrsSelect" known to the screen registry.
void registerSupplierScreens();
