#include "bill_tables.h"

#include "db/dataset.h"

#include <QTextDocumentFragment>

void installBillTableRules(db::Dataset& ieffets)
{
    ieffets.addCalculatedField(QStringLiteral("BANQUETEXTE"), db::FieldType::String);
    ieffets.addHandler(db::Dataset::Event::CalcFields, [](db::Dataset& d) {
        const QString stored = d.field(QStringLiteral("BANQUE")).asString();
        const QString text = Qt::mightBeRichText(stored) ? QTextDocumentFragment::fromHtml(stored).toPlainText() : stored;
        d.setValue(QStringLiteral("BANQUETEXTE"), text.simplified());
    });
}
