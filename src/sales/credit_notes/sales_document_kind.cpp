/*
 * Builds the single credit-note kind once, on its first call, and returns it by reference.
 */
#include "sales_document_kind.h"

#include "dataset_names.h"

const SalesDocumentKind& creditNoteKind()
{
    // A function-local static, so every caller gets the same object and a stored reference to it
    // stays valid. Values follow the struct's field order: the two "Avoirs Clients" fill
    // listCaption and listTitle, and true sets invoiceSelection.
    static const SalesDocumentKind kind{
        ds::ifactureavoir,
        ds::Ifactureavoirdetail,
        QStringLiteral("CLIAVOIR"),
        QStringLiteral("TFrmfactureavoir"),
        QStringLiteral("Avoirs Clients"),
        QStringLiteral("Avoirs Clients"),
        QStringLiteral("N° Facture"),
        QStringLiteral("avoir|avoirs"),
        QStringLiteral("Tfrmfactureavoirmaj"),
        QStringLiteral("Avoir Client"),
        QStringLiteral("Avoir"),
        QStringLiteral("N°Avoir"),
        QStringLiteral("Détails Avoir"),
        true,
        &sales::creditNotePrint(), // TFrmFactureavoirEtat
    };
    return kind;
}
