#pragma once

// Tfrmfacture, for the " Factures Clients" entry of the ribbon (activity types other than
// "Assurance" and "Transport").
void registerInvoiceScreens();
