#pragma once

#include "area_module.h"

// Clients, services, work in progress, client invoices, credit notes, quotes, client payments and
// withholding tax.
extern const AreaModule salesModule;

// The screens of one folder, for the tests that open only those.
void registerServiceScreens();     // TFrmserviceSelect
void registerClientScreens();      // TFrmClient, TFrmClientSelect, EtatEcheancesClients, EtatChiffreAffaire
void registerWipScreens();         // TFrmencours
void registerInvoiceScreens();     // Tfrmfacture
void registerCreditNoteScreens();  // TFrmfactureavoir
void registerQuoteScreens();       // TFrmclientdevis
void registerPaymentScreens();     // TFrmRegClient
void registerWithholdingScreens(); // TfRMretenuesource, EtatRetenuesSource
