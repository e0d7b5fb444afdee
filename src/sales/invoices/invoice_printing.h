#pragma once

// The invoice screens' printing buttons: "Visualiser", "Imprimer" and "Imp Facture" of the list,
// "Apperçu" and "Imprimer" of the edit screen.

#include "invoice_print.h"

#include <functional>
#include <optional>

class QWidget;

namespace sales {

enum class InvoiceOutput { Preview, Print };

// Prints the invoice in the company's layout, or in the one given, with the words of its own
// currency; ungrouped, the service layout prints its lines in one list. An invoice not stored yet
// is refused with a message. False when nothing was shown or printed.
bool printInvoice(int number, InvoiceOutput output, QWidget* parent,
                  std::optional<InvoiceLayout> layout = std::nullopt, bool ungrouped = false);

// Shows the pages of any sales document in the preview or sends them to the printer (to the sink
// while one is set); false when nothing was shown or printed.
bool outputPages(const reports::PageModel& pages, InvoiceOutput output, QWidget* parent);

// Where the pages go instead of the preview or the printer, while set (tests); an empty function
// restores them.
using InvoiceSink = std::function<void(const reports::PageModel& pages, InvoiceOutput output)>;
void setInvoiceSink(InvoiceSink sink);

} // namespace sales
