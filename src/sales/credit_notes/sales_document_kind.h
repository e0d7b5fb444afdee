#pragma once

#include "avoir_print.h"

#include <QString>

// What tells a credit note from a quote: the two are the same screens, rules and printed form
// over their own tables, with their own captions.
struct SalesDocumentKind {
    QString header;        // the data module's header dataset: "ifactureavoir"
    QString lines;         // its lines: "Ifactureavoirdetail"
    QString table;         // "CLIAVOIR"
    QString listClass;     // "TFrmfactureavoir"
    QString listCaption;   // "Avoirs Clients"
    QString listTitle;
    QString numberTitle;   // the list's first column and search label
    QString rowNoun;       // "avoir|avoirs"
    QString editClass;     // "Tfrmfactureavoirmaj"
    QString editCaption;   // "Avoir Client"
    QString headerBox;     // "Avoir"
    QString numberLabel;   // "N°Avoir"
    QString linesBox;      // "Détails Avoir"
    bool invoiceSelection = false; // "Selection Fre"
    const sales::AvoirPrint* print = nullptr; // the printed form's captions
};

// Client credit notes ("Avoirs Clients").
const SalesDocumentKind& creditNoteKind();
