/*
 * Chooses the report for a layout, reads the invoice's lines and lays them out, and registers the
 * invoice command. The command reads the invoice first, takes the company's layout unless --layout
 * names another, and passes the options to invoicePages, which opens the lines query and hands the
 * rows to the report invoiceReport picks.
 */
#include "invoice_parts.h"

#include "dataset_source.h"
#include "db/dataset.h"
#include "layout.h"
#include "report_commands.h"
#include "document_commands.h"

namespace sales {

reports::Report invoiceReport(const InvoiceData& invoice, const InvoicePrintOptions& options)
{
    switch (options.layout) {
    case InvoiceLayout::Service:
        return invoice::serviceReport(invoice, options.ungrouped);
    case InvoiceLayout::Flat:
        return invoice::flatReport(invoice);
    case InvoiceLayout::TransportDetail:
    case InvoiceLayout::TransportGrouped:
    case InvoiceLayout::TransportLoading:
        return invoice::transportReport(invoice, options.layout);
    case InvoiceLayout::Standard:
        // Standard breaks out to the call below, which any value not matched also reaches.
        break;
    }
    return invoice::standardReport(invoice);
}

reports::PageModel invoicePages(db::Connection& connection, const InvoiceData& invoice, const InvoicePrintOptions& options)
{
    db::Dataset lines(connection, QStringLiteral("QueryFactureDetail"));
    // In line order, as the edit screen shows them; grouped by service for the carrier's grouped layout.
    lines.setSql(options.layout == InvoiceLayout::TransportGrouped
                     ? invoice::groupedTransportLinesSql()
                     : QStringLiteral("select * from clifacturedetail where nfacture = :numero order by lg"));
    lines.setParam(QStringLiteral("numero"), invoice.number);
    lines.open();
    const reports::DatasetSource rows(lines);
    return reports::layoutReport(invoiceReport(invoice, options), rows);
}

void registerInvoiceCommand()
{
    using reports::OptionKind;
    reports::registerDocumentCommand(
        {QStringLiteral("invoice"),
         QStringLiteral("une facture client, dans la présentation de la société ou celle de --layout ; "
                        "--ungrouped imprime les lignes de la présentation service sans regroupement"),
         {{QStringLiteral("layout"), OptionKind::Choice, false, layoutNames().join(u'|')},
          {QStringLiteral("ungrouped"), OptionKind::Flag, false, QString()}},
         [](db::Connection& connection, int number, const reports::CommandArgs& args) {
             const std::optional<InvoiceData> invoice = readInvoice(connection, number);
             // An unknown number ends the command with a CommandError naming it.
             if (!invoice)
                 throw reports::CommandError(QStringLiteral("facture inconnue : %1").arg(number));
             InvoicePrintOptions options;
             options.layout = invoice->companyLayout;
             if (args.has(QStringLiteral("layout")))
                 options.layout = *layoutNamed(args.text(QStringLiteral("layout")));
             options.ungrouped = args.has(QStringLiteral("ungrouped"));
             return invoicePages(connection, *invoice, options);
         }});
}

} // namespace sales
