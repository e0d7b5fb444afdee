#pragma once

// TFrmRegFournisseur: the supplier payments list, opened by "Règlements Fournisseurs".
void registerSupplierPaymentScreens();
