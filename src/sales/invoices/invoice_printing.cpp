/*
 * Prints or previews a stored client invoice. printInvoice reads the invoice through the data
 * service's connection, builds its pages in the requested layout or the company's own, and passes
 * them to outputPages. outputPages sends pages to the sink while one is set, and otherwise to the
 * preview or the printer. The sink is a single function-local static shared by every call, so a
 * set sink diverts all output until an empty function replaces it.
 */
#include "invoice_printing.h"

#include "dataservice.h"
#include "guarded.h"
#include "preview_dialog.h"
#include "print_output.h"

#include <QMessageBox>

namespace sales {

namespace {

InvoiceSink& sink()
{
    static InvoiceSink s;
    return s;
}

} // namespace

void setInvoiceSink(InvoiceSink s)
{
    sink() = std::move(s);
}

bool printInvoice(int number, InvoiceOutput output, QWidget* parent, std::optional<InvoiceLayout> layout,
                  bool ungrouped)
{
    // Without the data service there is no connection, so nothing is printed and false is
    // returned.
    TDataservice* data = TDataservice::instance();
    if (!data)
        return false;
    // Only outputPages sets done, so the early return for an unstored invoice leaves it false.
    bool done = false;
    guarded([&] {
        db::Connection& connection = data->connection();
        const std::optional<InvoiceData> invoice = readInvoice(connection, number);
        if (!invoice) {
            QMessageBox::warning(parent, QStringLiteral("Facture Client"),
                                 QStringLiteral("La facture n° %1 n'est pas enregistrée : "
                                                "validez-la avant de l'imprimer.").arg(number));
            return;
        }
        InvoicePrintOptions options;
        // A layout passed by the caller wins; with none, the layout stored with the invoice's
        // company is used.
        options.layout = layout.value_or(invoice->companyLayout);
        options.ungrouped = ungrouped;
        done = outputPages(invoicePages(connection, *invoice, options), output, parent);
        // Only a failed print warns; outputPages always reports a preview as shown.
        if (!done && output == InvoiceOutput::Print)
            QMessageBox::warning(parent, QStringLiteral("Facture Client"),
                                 QStringLiteral("La facture n° %1 n'a pas été imprimée.").arg(number));
    });
    return done;
}

bool outputPages(const reports::PageModel& pages, InvoiceOutput output, QWidget* parent)
{
    // A set sink takes the pages for preview and print alike and always counts as success.
    if (sink()) {
        sink()(pages, output);
        return true;
    }
    if (output == InvoiceOutput::Preview) {
        reports::previewReport(pages, parent);
        return true;
    }
    return reports::printReport(pages, parent);
}

} // namespace sales
