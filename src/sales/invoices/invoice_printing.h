#pragma once

// The invoice screens' printing buttons: "Visualiser", "Imprimer" and "Imp Facture" of the list,
// "Apperçu" and "Imprimer" of the edit screen.

#include "invoice_print.h"

#include <functional>
#include <optional>

class QWidget;

namespace sales {

enum class InvoiceOutput { Preview, Print };

// Set by the list's "Imprimer" and "Imp Facture", cleared by its "Visualiser"; the edit screen
// leaves it as it is. Set, the service layout prints its lines ungrouped. Clear when the program
// starts.
bool invoiceListUngrouped();
void setInvoiceListUngrouped(bool on);

// Prints the invoice in the company's layout, or in the one given, with the words of its own
// currency. The data module's unit words are the dinar's afterwards. An invoice not stored yet
// is refused with a message. False when nothing was shown or printed.
bool printInvoice(int number, InvoiceOutput output, QWidget* parent,
                  std::optional<InvoiceLayout> layout = std::nullopt);

// Where the pages go instead of the preview or the printer, while set (tests); an empty function
// restores them.
using InvoiceSink = std::function<void(const reports::PageModel& pages, InvoiceOutput output)>;
void setInvoiceSink(InvoiceSink sink);

} // namespace sales
