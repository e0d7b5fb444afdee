/*
 * Describes quotes as a SalesDocumentKind: their header and line datasets, the CLIENTDEVIS table,
 * the list and edit screen names and captions, and the quote print. The kind is built once, on the
 * first call.
 */
#include "quote_kind.h"

#include "dataset_names.h"

const SalesDocumentKind& quoteKind()
{
    static const SalesDocumentKind kind{
        ds::idevisclient,
        ds::idevisclientdetail,
        QStringLiteral("CLIENTDEVIS"),
        QStringLiteral("TFrmclientdevis"),
        QStringLiteral("Devis Clients"),
        QStringLiteral("Devis Clients/Factures Proforma"),
        QStringLiteral("N°Devis"),
        QStringLiteral("devis|devis"),
        QStringLiteral("Tfrmclientdevismaj"),
        QStringLiteral("Facture Proforma"),
        QStringLiteral("Facture Proforma"),
        QStringLiteral("N°Facture\nProforma"),
        QStringLiteral("Détails Facture Proforma"),
        false,
        &sales::quotePrint(), // TfrmclientdevisEtat
    };
    // The same object is returned on every call.
    return kind;
}
