/*
 * Adds invoicing to the quote list. BtnFacturerClick checks that there is a current quote and asks
 * first when that quote is already invoiced. It then calls invoiceQuote under guarded, reports the
 * new number and opens the invoice in its edit screen. Finally it closes ifacture again if it was
 * closed before.
 */
#include "quote_screens.h"

#include "avoir_screens.h"
#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "facture_screens.h"
#include "guarded.h"
#include "list_actions.h"
#include "list_screen.h"
#include "quote_invoicing.h"
#include "quote_kind.h"

#include <QMessageBox>

ListScreen* createQuoteList(QWidget* parent)
{
    ListScreen* list = createSalesDocumentList(quoteKind(), parent);
    list->addButton(QStringLiteral("Facturer"), [list] { BtnFacturerClick(*list); });
    return list;
}

void BtnFacturerClick(ListScreen& list)
{
    db::Dataset& quotes = list.dataset();
    if (!quotes.isOpen() || quotes.currentRow() < 0)
        return;
    const QString quote = quotes.value(col::clientdevis::NFACTURE).toString();
    // confirmDelete serves as the yes/no question here; answering no leaves everything as it was.
    if (const QVariant done = quoteInvoice(quotes); !done.isNull()
        && !confirmDelete(&list, QStringLiteral("Le devis N° %1 a déjà été facturé (facture N° %2). "
                                                "Voulez-vous en faire une nouvelle facture ?")
                                     .arg(quote, done.toString())))
        return;
    TDataservice& module = *TDataservice::instance();
    db::Dataset& invoices = module.dataset(ds::ifacture);
    // invoiceQuote opens ifacture when needed, so its state is noted beforehand.
    const bool wasOpen = invoices.isOpen();
    int number = 0;
    // guarded returns false on a failure, and then nothing is announced or opened.
    if (!guarded([&] { number = invoiceQuote(module, quotes); }))
        return;
    QMessageBox::information(&list, QStringLiteral("Devis Clients"),
                             QStringLiteral("Le devis N° %1 est facturé : facture N° %2.").arg(quote).arg(number));
    // Opens on the current row of ifacture, which invoiceQuote left on the new invoice.
    modifyWithEditScreen(invoices, [&invoices](QWidget* parent) { return new TFRMfactureMAJ(invoices, parent); }, &list);
    // The invoices' list, when it is not open, leaves the invoices closed.
    if (!wasOpen)
        guarded([&] { invoices.close(); });
}
