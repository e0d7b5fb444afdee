#pragma once

// Makes "Tfrmsociete" and "TFrmMonnaie" known to the screen registry.
void registerCompanyScreens();
