/*
 * Installs on ieffets one calculated field, BANQUETEXTE, recomputed on every calculation event.
 */
#include "bill_tables.h"

#include "columns.h"
#include "db/dataset.h"

#include <QTextDocumentFragment>

void installBillTableRules(db::Dataset& ieffets)
{
    ieffets.addCalculatedField(bills::BANQUETEXTE, db::FieldType::String);
    ieffets.addHandler(db::Dataset::Event::CalcFields, [](db::Dataset& d) {
        const QString stored = d.field(col::effets::BANQUE).asString();
        // HTML is flattened to text, and simplified joins its lines, so a bank on two lines shows
        // on one.
        const QString text = Qt::mightBeRichText(stored) ? QTextDocumentFragment::fromHtml(stored).toPlainText() : stored;
        d.setValue(bills::BANQUETEXTE, text.simplified());
    });
}
