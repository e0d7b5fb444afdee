#include "quote_invoicing.h"

#include "dataservice.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/error.h"
#include "invoice_rules.h"
#include "picked_row.h"
#include "service_choice.h"

QVariant quoteInvoice(const db::Dataset& quotes)
{
    if (!quotes.isOpen() || quotes.currentRow() < 0)
        return {};
    return quotes.value(QStringLiteral("NUMFACTURE"));
}

namespace {

// One line of the quote as the invoice takes it.
void copyLine(db::Dataset& line, const db::Dataset& from, const Exemptions& exemptions, db::Connection& connection)
{
    const auto value = [&](const char* name) { return from.value(QString::fromLatin1(name)); };
    for (const char* name : {"ARTICLE", "DESIGNATION", "QUANTITE", "PRIX", "REMISE"})
        line.setValue(QString::fromLatin1(name), value(name));
    // The real rate: the quote's exempt lines keep it beside their TVA of 0.
    const QVariant real = value("TVAREEL").isNull() ? value("TVA") : value("TVAREEL");
    line.setValue(QStringLiteral("TVAREEL"), real);
    line.setValue(QStringLiteral("TVA"), real.isNull() ? QVariant(0.0) : real);
    const std::optional<PickedService> service = findService(connection, value("ARTICLE").toString());
    line.setValue(QStringLiteral("RETENUE"), service ? service->retenue : 0.0);
    applyExemptions(line, exemptions);
}

} // namespace

int invoiceQuote(TDataservice& module, db::Dataset& quotes)
{
    db::Connection& connection = module.connection();
    if (!quotes.isOpen() || quotes.currentRow() < 0)
        throw db::refused(QStringLiteral("Aucun devis à facturer."));
    if (quotes.isEditing())
        quotes.post();
    const QVariant quote = quotes.value(QStringLiteral("NFACTURE"));
    quotes.refresh(); // another workstation may have changed or deleted it
    if (quotes.currentRow() < 0 || quotes.value(QStringLiteral("NFACTURE")) != quote)
        throw db::Error(db::ErrorKind::RowGone, db::messageFor(db::ErrorKind::RowGone));

    db::Dataset client(connection, QStringLiteral("QueryClient"));
    client.setSql(QStringLiteral("select * from client where client = :client"));
    client.setParam(0, quotes.value(QStringLiteral("CLIENT")));
    client.open();
    if (client.isEmpty())
        throw db::refused(QStringLiteral("Le client du devis N° %1 n'existe pas : choisissez-le sur le devis.")
                              .arg(quote.toString()));

    db::Dataset lines(connection, QStringLiteral("QueryLignesDevis"));
    lines.setSql(QStringLiteral("select * from clidevisdetail where nfacture = :numero order by lg"));
    lines.setParam(0, quote);
    lines.open();

    db::Dataset& invoices = module.dataset(QStringLiteral("ifacture"));
    db::Dataset& invoiceLines = module.dataset(QStringLiteral("ifacturedetail"));
    if (!invoices.isOpen())
        invoices.open();
    int number = 0;
    try {
        db::UnitOfWork work(connection);
        invoices.append();
        invoices.setValue(QStringLiteral("TIMBRE"), quotes.value(QStringLiteral("TIMBRE")));
        applyInvoiceClient(invoices, pickedRow(client, QStringLiteral("CLIENT"), QStringLiteral("IDENTITE")));
        rebuildAddressBlock(invoices, QVariant());
        invoices.post();
        number = invoices.field(QStringLiteral("NFACTURE")).asInteger();

        invoiceLines.close();
        invoiceLines.setParam(0, number);
        invoiceLines.open();
        const Exemptions exemptions = exemptionsOf(invoices);
        for (lines.first(); !lines.eof(); lines.next()) {
            invoiceLines.append();
            copyLine(invoiceLines, lines, exemptions, connection);
            invoiceLines.post();
        }
        quotes.edit();
        quotes.setValue(QStringLiteral("NUMFACTURE"), number);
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
    invoices.refresh();
    return number;
}
