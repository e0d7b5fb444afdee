/*
 * Holds the rules shared by credit notes and quotes. copyInvoiceLines chooses the marked invoices,
 * or the current one, and reads each invoice's lines with its own query. It appends a matching
 * credit-note line for each, then clears the marks used. All of it runs in one unit of work, which
 * is committed at the end; on any exception both datasets are reopened and the exception is
 * rethrown. copiedDesignation and beginLine serve that copy.
 */
#include "avoir_rules.h"

#include "columns.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/error.h"
#include "invoice_rules.h"
#include "sales_document_kind.h"

#include <QTextDocumentFragment>
#include <vector>

QList<SearchEntry> salesDocumentSearches(const SalesDocumentKind& kind)
{
    QList<SearchEntry> entries = factureSearches();
    // Only the first label is renamed; the columns and sort orders stay those of the invoices.
    entries.first().label = kind.numberTitle;
    return entries;
}

QString invoiceSelectionSql()
{
    return QStringLiteral("select * from clifacture where client = :client order by datele, nfacture");
}

QString copiedDesignation(const QString& libelleService, const QString& designation, int size)
{
    QString text = libelleService.trimmed();
    // An empty or blank service label falls back to the designation. A designation that looks like
    // HTML is turned into plain text.
    if (text.isEmpty())
        text = Qt::mightBeRichText(designation) ? QTextDocumentFragment::fromHtml(designation).toPlainText()
                                                : designation;
    // simplified() turns line breaks and runs of spaces into single spaces. Example: "A\n  B"
    // becomes "A B"; with size 2 that gives "A ". A size of 0 or less means no cut.
    text = text.simplified();
    return size > 0 ? text.left(size) : text;
}

namespace {

namespace l = col::cliavoirdetail;
namespace h = col::clifacture;

// A new line after the others; an empty new line already begun takes the first copy.
void beginLine(db::Dataset& lines)
{
    // A row already being inserted with a blank ARTICLE is reused, so no empty line is left in
    // front of the copies.
    const bool emptyNewLine = lines.state() == db::Dataset::State::Insert
                              && lines.field(l::ARTICLE).asString().trimmed().isEmpty();
    if (emptyNewLine)
        return;
    // A line still being edited is posted before append, so appending does not leave its edits
    // pending.
    if (lines.isEditing())
        lines.post();
    lines.append();
}

} // namespace

int copyInvoiceLines(db::Dataset& lines, db::Dataset& invoices, const Exemptions& exemptions)
{
    if (!invoices.isOpen() || invoices.isEmpty())
        return 0;
    // All rows are loaded first, so rowCount covers every invoice offered.
    invoices.fetchAll();
    const int mark = invoices.field(h::SELECTION).index();
    const int number = invoices.field(h::NFACTURE).index();
    std::vector<int> chosen;
    // Only "O" counts as a mark after trimming: " O " counts, "o" and "N" do not.
    for (int row = 0; row < invoices.rowCount(); ++row)
        if (invoices.value(row, mark).toString().trimmed() == QLatin1String("O"))
            chosen.push_back(row);
    const bool marked = !chosen.empty();
    // With no marks, the current row is used when there is one. When chosen is still empty, no
    // line is added and 0 is returned.
    if (!marked && invoices.currentRow() >= 0)
        chosen.push_back(invoices.currentRow());

    // The designation column's size, used to cut the copied text so it fits.
    const int size = lines.field(l::DESIGNATION).size();
    int added = 0;
    try {
        // All the lines and the cleared marks, or nothing: a line refused halfway leaves the credit
        // note and the marks as they were.
        db::UnitOfWork work(lines.connection());
        for (int row : chosen) {
            // A new query for each chosen invoice; parameter 0 is :numero, the invoice number.
            db::Dataset source(lines.connection(), QStringLiteral("QueryLignesFacture"));
            source.setSql(QStringLiteral("select * from clifacturedetail where nfacture = :numero order by lg"));
            source.setParam(0, invoices.value(row, number));
            source.open();
            for (source.first(); !source.eof(); source.next()) {
                namespace f = col::clifacturedetail;
                const auto from = [&](QLatin1String name) { return source.value(name); };
                beginLine(lines);
                // The credit note's lines name these columns as the invoice's.
                for (QLatin1String name : {f::ARTICLE, f::QUANTITE, f::TVA, f::PRIX, f::REMISE, f::MOIS, f::ANNEE})
                    lines.setValue(name, from(name));
                lines.setValue(l::DESIGNATION, copiedDesignation(from(f::LIBELLESERVICE).toString(),
                                                                 from(f::DESIGNATION).toString(), size));
                const QVariant tvaReel = from(f::TVAREEL);
                // TVAREEL is set before applyExemptions, and a null TVAREEL takes the line's TVA.
                // The real rate is therefore kept even when the exemption then sets TVA to 0.
                lines.setValue(l::TVAREEL, tvaReel.isNull() ? from(f::TVA) : tvaReel);
                lines.setValue(l::NFACTUREORIGINE, invoices.value(row, number));
                applyExemptions(lines, exemptions);
                lines.post();
                ++added;
            }
        }
        // Marks are cleared only when marks chose the invoices; an invoice used only because it
        // was current keeps its SELECTION.
        if (marked)
            for (int row : chosen) {
                invoices.setCurrentRow(row);
                invoices.edit();
                invoices.setValue(h::SELECTION, QStringLiteral("N"));
                invoices.post();
            }
        work.commit();
    } catch (...) {
        // The screens show the database again, without the rows the unit undid.
        try {
            lines.cancel();
            lines.reopen();
            invoices.cancel();
            invoices.reopen();
        } catch (const db::Error&) {
        }
        throw;
    }
    return added;
}
