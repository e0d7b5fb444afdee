#pragma once

// TFrmRegClient, for the "Règlements Clients" entry of the ribbon.
void registerPaymentScreens();
