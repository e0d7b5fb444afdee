#pragma once

// Makes "TfrmproduitSelect", "TFrmchargeSelect" and the "EtatStocks" report known to the screen registry.
void registerStockScreens();
