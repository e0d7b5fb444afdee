#pragma once

#include "client_document_screen.h"

class ListScreen;

// " Factures Clients" of a carrier (Tfrmfacturetransport): the client invoices over ifacture,
// searched as the invoice list is, printed in the detailed, grouped and loading-place layouts.
ListScreen* createTransportInvoiceList(QWidget* parent = nullptr);

// "Facture Transport": the current invoice of ifacture with its client, and its lines over
// ifacturedetail, each billing one of the client's transport notes: "Importer Bons Transports"
// brings the notes ticked in the selector; a note number typed in "N°BON" brings that note, when
// it is the client's and not yet invoiced. The lines keep the notes' values; only the discount
// is typed.
class TFRMfacturetransportMAJ : public ClientDocumentScreen {
    Q_OBJECT
public:
    explicit TFRMfacturetransportMAJ(db::Dataset& invoices, QWidget* parent = nullptr);

    void BtnImporterBonsClick();
};
