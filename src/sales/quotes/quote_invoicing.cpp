/*
 * Turns a client quote into a client invoice. invoiceQuote checks that the current quote still
 * exists, then reads its client and its lines. In one unit of work it appends the invoice header
 * through the data module's ifacture, copies each line through copyLine into ifacturedetail, and
 * writes the invoice number onto the quote. On any failure it cancels and reloads the three
 * datasets before rethrowing. quoteInvoice reads back the number written on the quote.
 */
#include "quote_invoicing.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/error.h"
#include "invoice_rules.h"
#include "picked_row.h"
#include "service_choice.h"

namespace q = col::clientdevis;
namespace h = col::clifacture;
namespace l = col::clifacturedetail;

QVariant quoteInvoice(const db::Dataset& quotes)
{
    // Null when there is no current row, the same as a quote never invoiced.
    if (!quotes.isOpen() || quotes.currentRow() < 0)
        return {};
    return quotes.value(q::NUMFACTURE);
}

namespace {

// One line of the quote as the invoice takes it.
void copyLine(db::Dataset& line, const db::Dataset& from, const Exemptions& exemptions, db::Connection& connection)
{
    namespace d = col::clidevisdetail;
    const auto value = [&](QLatin1String name) { return from.value(name); };
    // The invoice's lines name these columns as the quote's.
    for (QLatin1String name : {d::ARTICLE, d::DESIGNATION, d::QUANTITE, d::PRIX, d::REMISE})
        line.setValue(name, value(name));
    // The real rate: the quote's exempt lines keep it beside their TVA of 0.
    const QVariant real = value(d::TVAREEL).isNull() ? value(d::TVA) : value(d::TVAREEL);
    line.setValue(l::TVAREEL, real);
    line.setValue(l::TVA, real.isNull() ? QVariant(0.0) : real);
    // An article with no matching service gets a withholding rate of 0.
    const std::optional<PickedService> service = findService(connection, value(d::ARTICLE).toString());
    line.setValue(l::RETENUE, service ? service->retenue : 0.0);
    // Applied after the rates above, so the invoice's exemptions act on the values just copied.
    applyExemptions(line, exemptions);
}

} // namespace

int invoiceQuote(TDataservice& module, db::Dataset& quotes)
{
    db::Connection& connection = module.connection();
    if (!quotes.isOpen() || quotes.currentRow() < 0)
        throw db::refused(QStringLiteral("Aucun devis à facturer."));
    // An unsaved edit is posted first, so the refresh below keeps it.
    if (quotes.isEditing())
        quotes.post();
    const QVariant quote = quotes.value(q::NFACTURE);
    quotes.refresh(); // another workstation may have changed or deleted it
    // The refresh can leave no current row or a different quote; either case counts as the quote
    // being gone.
    if (quotes.currentRow() < 0 || quotes.value(q::NFACTURE) != quote)
        throw db::Error(db::ErrorKind::RowGone, db::messageFor(db::ErrorKind::RowGone));

    db::Dataset client(connection, QStringLiteral("QueryClient"));
    client.setSql(QStringLiteral("select * from client where client = :client"));
    // Parameter 0 is :client.
    client.setParam(0, quotes.value(q::CLIENT));
    client.open();
    if (client.isEmpty())
        throw db::refused(QStringLiteral("Le client du devis N° %1 n'existe pas : choisissez-le sur le devis.")
                              .arg(quote.toString()));

    db::Dataset lines(connection, QStringLiteral("QueryLignesDevis"));
    lines.setSql(QStringLiteral("select * from clidevisdetail where nfacture = :numero order by lg"));
    lines.setParam(0, quote);
    lines.open();

    db::Dataset& invoices = module.dataset(ds::ifacture);
    db::Dataset& invoiceLines = module.dataset(ds::ifacturedetail);
    if (!invoices.isOpen())
        invoices.open();
    int number = 0;
    try {
        db::UnitOfWork work(connection);
        invoices.append();
        invoices.setValue(h::TIMBRE, quotes.value(q::TIMBRE));
        applyInvoiceClient(invoices, pickedRow(client, col::client::CLIENT, col::client::IDENTITE));
        rebuildAddressBlock(invoices, QVariant());
        invoices.post();
        // Read after the post, which is where the new invoice's number comes from.
        number = invoices.field(h::NFACTURE).asInteger();

        // The lines dataset is reopened on the new number, so the lines appended below belong to
        // this invoice.
        invoiceLines.close();
        invoiceLines.setParam(0, number);
        invoiceLines.open();
        // Taken once from the posted header and applied to every line.
        const Exemptions exemptions = exemptionsOf(invoices);
        for (lines.first(); !lines.eof(); lines.next()) {
            invoiceLines.append();
            copyLine(invoiceLines, lines, exemptions, connection);
            invoiceLines.post();
        }
        quotes.edit();
        quotes.setValue(q::NUMFACTURE, number);
        quotes.post();
        work.commit();
    } catch (...) {
        // Nothing was kept: the screens show the database as it is.
        try {
            invoices.cancel();
            invoiceLines.cancel();
            quotes.cancel();
            invoices.reopen();
            invoiceLines.close();
            quotes.refresh();
        } catch (const db::Error&) {
        }
        throw;
    }
    // Refreshed after the commit so that ifacture shows the stored invoice.
    invoices.refresh();
    return number;
}
