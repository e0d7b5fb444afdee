#pragma once

// TFrmeffets, for the main window's "Imprimer Effet".
void registerBillScreens();
