#pragma once

#include "client_document_screen.h"
#include "mark_select.h"
#include "sales_document_kind.h"

#include "invoice_printing.h"

class ListScreen;

// The list of a kind of document ("Avoirs Clients", "Devis Clients"): the invoices' list over its
// own table, with the kind's captions, "Ajouter" and "Modifier" opening its edit screen modally,
// "Visualiser" and "Imprimer", and the invoices' inert menu entries.
ListScreen* createSalesDocumentList(const SalesDocumentKind& kind, QWidget* parent = nullptr);

// Previews or prints the kind's document with the words of its client's currency, leaving the
// dinar's words in the data module; a document not stored is refused with a message. False when
// nothing was shown or printed.
bool printSalesDocument(const SalesDocumentKind& kind, int number, sales::InvoiceOutput output, QWidget* parent);

// "Avoir Client" (or the quote's "Facture Proforma"): the current document of the kind's header
// dataset with its client, its lines over the kind's line dataset and the totals the database
// keeps. A typed service brings its short name, its rate and its full price.
class Tfrmfactureavoirmaj : public ClientDocumentScreen {
    Q_OBJECT
public:
    Tfrmfactureavoirmaj(const SalesDocumentKind& kind, QWidget* parent = nullptr);

    const SalesDocumentKind& kind() const { return kind_; }
    // "Selection Fre": the client's invoices, whose marked lines (or the current one's) are copied.
    void BtnSelectionFreClick();
    void print(sales::InvoiceOutput output); // the document saved first

private:

    const SalesDocumentKind& kind_;
};

// "Factures Client": the invoices of a credit note's client, by date; a double-click marks one
// ("O") or takes the mark off ("N"), stored at once.
class TFrmfactureselectSelect : public MarkSelect {
    Q_OBJECT
public:
    explicit TFrmfactureselectSelect(const QVariant& client, QWidget* parent = nullptr);
};
