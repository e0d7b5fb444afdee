#pragma once

// Makes every built screen known to the main window by its class name.
void registerAllScreens();
