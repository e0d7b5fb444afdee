/*
 * Registers the stock selection screens, both opened in Manage mode, and the stock report, which
 * has no screen of its own.
 */
#include "register_stock.h"

#include "product_screens.h"
#include "screen_registry.h"

void registerStockScreens()
{
    registerScreen(QStringLiteral("TfrmproduitSelect"),
                   [](QWidget* parent) { return new TfrmproduitSelect(CallingMode::Manage, parent); });
    registerScreen(QStringLiteral("TFrmchargeSelect"),
                   [](QWidget* parent) { return new TFrmchargeSelect(CallingMode::Manage, parent); });
    registerScreen(QStringLiteral("EtatStocks"), [](QWidget* parent) -> QWidget* {
        // Runs the report at once and hands the registry no widget.
        runStockReport(parent);
        return nullptr;
    });
}
