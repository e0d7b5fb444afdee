#pragma once

// Makes "TfRMretenuesource" and the periodic statement "EtatRetenuesSource" known to the screen
// registry.
void registerWithholdingScreens();
