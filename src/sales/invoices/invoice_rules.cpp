#include "invoice_rules.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/error.h"

const QList<SearchEntry>& factureSearches()
{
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
    if (withCode)
        document.setValue(QStringLiteral("CLIENT"), client.value(QStringLiteral("CLIENT")));
    for (const char* name : {"IDENTITE", "ADRESSE", "VILLE", "CPOSTAL", "MFISCAL", "CTVA", "EXONORE"})
        document.setValue(QString::fromLatin1(name), client.value(QString::fromLatin1(name)));
}

void applyInvoiceClient(db::Dataset& invoice, const PickedRow& client, bool withCode)
{
    applyDocumentClient(invoice, client, withCode);
    invoice.setValue(QStringLiteral("DEVISE"), client.value(QStringLiteral("DEVISE")));
    invoice.setValue(QStringLiteral("RETENUEON"), client.value(QStringLiteral("RETENUE")));
    if (client.value(QStringLiteral("EXONERETIMBRE")).toInt() == 1)
        invoice.setValue(QStringLiteral("TIMBRE"), 0.0);
}

QString addressBlock(const QString& adresse, const QString& ville, const QString& cpostal)
{
    return adresse + u'\n' + ville + QStringLiteral("  ") + cpostal;
}

void rebuildAddressBlock(db::Dataset& invoice, const QVariant& previousClient)
{
    const QVariant client = invoice.value(QStringLiteral("CLIENT"));
    const bool sameClient = !previousClient.isNull() && !client.isNull() && previousClient.toInt() == client.toInt();
    if (sameClient && !invoice.field(QStringLiteral("ADRESSE1")).asString().trimmed().isEmpty())
        return;
    const auto text = [&](const char* name) { return invoice.field(QString::fromLatin1(name)).asString(); };
    invoice.setValue(QStringLiteral("ADRESSE1"), addressBlock(text("ADRESSE"), text("VILLE"), text("CPOSTAL")));
}

void zeroEmptyLineAmounts(db::Dataset& line)
{
    for (const char* name : {"REMISE", "TVA", "PRIX"})
        if (line.field(QString::fromLatin1(name)).isNull())
            line.setValue(QString::fromLatin1(name), 0.0);
}

namespace {

// After a failed unit of work the lines show the database again, without the rows it undid.
void showStoredLines(db::Dataset& lines)
{
    try {
        lines.cancel();
        lines.reopen();
    } catch (const db::Error&) {
    }
}

} // namespace

int importEncours(db::Dataset& lines, db::Dataset& items)
{
    items.fetchAll();
    const auto itemValue = [&](int row, const char* name) {
        return items.value(row, items.field(QString::fromLatin1(name)).index());
    };
    int added = 0;
    try {
        // All the items or none: a line refused halfway leaves the invoice as it was.
        db::UnitOfWork work(lines.connection());
        for (int row = 0; row < items.rowCount(); ++row) {
            if (itemValue(row, "SELECTON").toString().trimmed() != QLatin1String("O"))
                continue;
            const bool emptyNewLine = lines.state() == db::Dataset::State::Insert
                                      && lines.field(QStringLiteral("ARTICLE")).asString().trimmed().isEmpty();
            if (!emptyNewLine) {
                if (lines.isEditing())
                    lines.post();
                lines.append();
            }
            for (const char* name : {"ARTICLE", "DESIGNATION", "TVA", "RETENUE", "PRIX", "REMISE", "QUANTITE"})
                lines.setValue(QString::fromLatin1(name), itemValue(row, name));
            // The item's real rate, which an exempt item keeps beside its TVA of 0.
            const QVariant tvaReel = itemValue(row, "TVAREEL");
            lines.setValue(QStringLiteral("TVAREEL"), tvaReel.isNull() ? itemValue(row, "TVA") : tvaReel);
            lines.setValue(QStringLiteral("NUMEROENCOURS"), itemValue(row, "NUMERO"));
            lines.post();
            ++added;
        }
        work.commit();
    } catch (...) {
        showStoredLines(lines);
        throw;
    }
    return added;
}
