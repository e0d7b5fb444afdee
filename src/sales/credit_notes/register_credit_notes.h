#pragma once

// TFrmfactureavoir, the credit notes' list.
void registerCreditNoteScreens();
