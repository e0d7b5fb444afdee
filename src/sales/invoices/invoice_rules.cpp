/*
 * Holds the client invoice's rules over datasets, with no window involved. It defines the list's
 * search entries, copies a picked client's particulars onto a document header, and rebuilds the
 * printed address block. It also turns the marked rows of a selection dataset into invoice lines.
 * applyInvoiceClient builds on applyDocumentClient, and importEncours builds on importMarked,
 * which runs all its insertions inside one unit of work on the lines' connection.
 */
#include "invoice_rules.h"

#include "columns.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/error.h"

// The credit notes' and quotes' headers spell their client's columns as the invoice does.
namespace h = col::clifacture;
namespace l = col::clifacturedetail;
namespace c = col::client;
namespace e = col::encoursdetail;

const QList<SearchEntry>& factureSearches()
{
    // Each entry pairs a caption with two strings; the last one is an order clause ending in
    // nfacture DESC, so rows with equal keys show the newest invoice first.
    static const QList<SearchEntry> entries = {
        {QStringLiteral("N° Facture"), QStringLiteral("Nfacture"), QStringLiteral("nfacture DESC")},
        {QStringLiteral("Date"), QStringLiteral("Datele"), QStringLiteral("Datele,nfacture DESC")},
        {QStringLiteral("Client"), QStringLiteral("Client"), QStringLiteral("CLient,nfacture DESC")},
        {QStringLiteral("Raison Sociale"), QStringLiteral("Identite"), QStringLiteral("Identite,nfacture DESC")},
    };
    return entries;
}

void applyDocumentClient(db::Dataset& document, const PickedRow& client, bool withCode)
{
    // With withCode false the document keeps its client code and only the copied particulars are
    // refreshed.
    if (withCode)
        document.setValue(h::CLIENT, client.value(c::CLIENT));
    // The document's columns are named as the client's.
    for (QLatin1String name : {h::IDENTITE, h::ADRESSE, h::VILLE, h::CPOSTAL, h::MFISCAL, h::CTVA, h::EXONORE})
        document.setValue(name, client.value(name));
}

void applyInvoiceClient(db::Dataset& invoice, const PickedRow& client, bool withCode)
{
    applyDocumentClient(invoice, client, withCode);
    invoice.setValue(h::DEVISE, client.value(c::DEVISE));
    invoice.setValue(h::RETENUEON, client.value(c::RETENUE));
    // Only a flag of exactly 1 clears the stamp; any other value, null included (toInt gives 0),
    // leaves TIMBRE as it was.
    if (client.value(c::EXONERETIMBRE).toInt() == 1)
        invoice.setValue(h::TIMBRE, 0.0);
}

QString addressBlock(const QString& adresse, const QString& ville, const QString& cpostal)
{
    // Example: adresse "A", ville "V" and cpostal "1000" give "A", a line break, then "V  1000"
    // with two spaces.
    return adresse + u'\n' + ville + QStringLiteral("  ") + cpostal;
}

void rebuildAddressBlock(db::Dataset& invoice, const QVariant& previousClient)
{
    const QVariant client = invoice.value(h::CLIENT);
    // A null on either side counts as a change of client, so the first pick, with previousClient
    // null, always rebuilds the block.
    const bool sameClient = !previousClient.isNull() && !client.isNull() && previousClient.toInt() == client.toInt();
    if (sameClient && !invoice.field(h::ADRESSE1).asString().trimmed().isEmpty())
        return;
    const auto text = [&](QLatin1String name) { return invoice.field(name).asString(); };
    invoice.setValue(h::ADRESSE1, addressBlock(text(h::ADRESSE), text(h::VILLE), text(h::CPOSTAL)));
}

void zeroEmptyLineAmounts(db::Dataset& line)
{
    // Only null fields are set; a value already present, even 0, stays.
    for (QLatin1String name : {l::REMISE, l::TVA, l::PRIX})
        if (line.field(name).isNull())
            line.setValue(name, 0.0);
}

namespace {

// After a failed unit of work the lines show the database again, without the rows it undid.
void showStoredLines(db::Dataset& lines)
{
    // Errors while cancelling or reopening are swallowed, so the caller sees the error that
    // importMarked rethrows.
    try {
        lines.cancel();
        lines.reopen();
    } catch (const db::Error&) {
    }
}

} // namespace

int importMarked(db::Dataset& lines, db::Dataset& items, const MarkedImport& how)
{
    // Every row is fetched first so that the loop over rowCount reaches every marked row.
    items.fetchAll();
    int row = 0;
    // value captures row by reference, so it always reads the row the loop is on; complete gets
    // this same accessor.
    const MarkedImport::Row value = [&](const QString& column) { return items.value(row, items.field(column).index()); };
    int added = 0;
    try {
        // All the rows or none: a line refused halfway leaves the invoice as it was.
        db::UnitOfWork work(lines.connection());
        for (; row < items.rowCount(); ++row) {
            if (value(how.markField).toString().trimmed() != QLatin1String("O"))
                continue;
            // An Insert row with a blank ARTICLE is reused for the first marked row rather than
            // left behind empty.
            const bool emptyNewLine = lines.state() == db::Dataset::State::Insert
                                      && lines.field(l::ARTICLE).asString().trimmed().isEmpty();
            if (!emptyNewLine) {
                // The row being edited is posted before append so its pending values are kept.
                if (lines.isEditing())
                    lines.post();
                lines.append();
            }
            for (const auto& [from, to] : how.columns)
                lines.setValue(to, value(from));
            if (how.complete)
                how.complete(lines, value);
            lines.post();
            ++added;
        }
        work.commit();
    } catch (...) {
        showStoredLines(lines);
        throw;
    }
    // With no marked rows this is 0 and the lines are unchanged.
    return added;
}

int importEncours(db::Dataset& lines, db::Dataset& items)
{
    MarkedImport how;
    how.markField = e::SELECTON;
    // The line's columns are named as the item's.
    for (QLatin1String name : {l::ARTICLE, l::DESIGNATION, l::TVA, l::RETENUE, l::PRIX, l::REMISE, l::QUANTITE})
        how.columns.append({name, name});
    // NUMERO is the one column whose line name differs: it goes into NUMEROENCOURS.
    how.columns.append({e::NUMERO, l::NUMEROENCOURS});
    // The item's real rate, which an exempt item keeps beside its TVA of 0.
    how.complete = [](db::Dataset& line, const MarkedImport::Row& item) {
        const QVariant tvaReel = item(e::TVAREEL);
        // Example: an item with TVAREEL null and TVA 19 gives the line TVAREEL 19; an item with
        // TVAREEL 7 and TVA 0 keeps 7.
        line.setValue(l::TVAREEL, tvaReel.isNull() ? item(e::TVA) : tvaReel);
    };
    return importMarked(lines, items, how);
}
