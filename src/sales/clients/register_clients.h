#pragma once

// Makes "TFrmClient" and "TFrmClientSelect" known to the screen registry.
void registerClientScreens();
