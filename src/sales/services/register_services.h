#pragma once

// Makes "TFrmserviceSelect" known to the screen registry.
void registerServiceScreens();
