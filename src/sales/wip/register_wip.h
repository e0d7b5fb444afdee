#pragma once

// TFrmencours, for the "Encours" entry of the ribbon.
void registerWipScreens();
