/*
 * Builds the transport-note selector. It owns its own ITRANSPORT dataset with a calculated
 * TOTALBON column, lists it through MarkSelect with SELECTION as the tick column, and reloads it
 * from transportNoteSelectSql with the client as a parameter. The constructor calls
 * FiltrerAffichage once so the grid opens filled. Later loads come from the filter's callback,
 * which sets typed_ first.
 */
#include "transport_note_select.h"

#include "columns.h"
#include "data_grid.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "guarded.h"
#include "money/millimes.h"
#include "transport_invoice_rules.h"

#include <QLineEdit>

namespace {

namespace b = col::bontransport;
// Name of the calculated column. It is not a table column, so it is added to the dataset and the
// CalcFields handler fills it.
const QString total = QStringLiteral("TOTALBON");

std::unique_ptr<db::Dataset> notesOf()
{
    std::unique_ptr<db::Dataset> notes = TDataservice::instance()->ownDataset(ds::ITRANSPORT);
    notes->addCalculatedField(total, db::FieldType::Float);
    notes->addHandler(db::Dataset::Event::CalcFields, [](db::Dataset& d) {
        // The gross is computed in millimes, then the discount percentage is taken off it:
        // quantity 2 at price 10.500 with REMISE 10 gives 21.000 minus 2.100, so 18.900.
        const money::Millimes gross =
            money::Millimes::fromAmount(d.field(b::QUANTITE).asDouble() * d.field(b::PRIX).asDouble());
        d.setValue(total, (gross - gross.times(d.field(b::REMISE).asDouble() / 100)).toDouble());
    });
    // Runs after every open, so each reopen by FiltrerAffichage sets the three-decimal format
    // again on the total.
    notes->addHandler(db::Dataset::Event::AfterOpen,
                      [](db::Dataset& d) { d.field(total).setDisplayFormat(QStringLiteral("# ##0.000")); });
    return notes;
}

} // namespace

TfrmBONTRANSPORTSelect::TfrmBONTRANSPORTSelect(const QVariant& client, QWidget* parent)
    : MarkSelect(notesOf(),
                 {{b::NUMERO, QStringLiteral("N°Bon")},
                  {b::DATELE, QStringLiteral("Date")},
                  {b::CODESERVICE, QStringLiteral("Service")},
                  {b::LIBELLESERVICE, QStringLiteral("Désignation")},
                  {b::DEPART, QStringLiteral("Départ")},
                  {b::ARRIVEE, QStringLiteral("Arrivée")},
                  {total, QStringLiteral("Total")},
                  {b::SELECTION, QStringLiteral("O/N")}},
                 b::SELECTION, parent),
      client_(client)
{
    setObjectName(QStringLiteral("TfrmBONTRANSPORTSelect"));
    setWindowTitle(QStringLiteral("Bons de Transport"));
    filter_ = addFilter(QStringLiteral("N°Bon"), [this] {
        // From the first change of the filter on, typed_ stays true; it goes to
        // transportNoteSelectSql with the filter text.
        typed_ = true;
        FiltrerAffichage();
    });
    resize(900, 420);
    FiltrerAffichage();
}

void TfrmBONTRANSPORTSelect::FiltrerAffichage()
{
    // The dataset is closed before the statement is replaced, and the client parameter is set
    // after applyTo, on the statement just applied. Errors are handled by guarded, and the grid
    // shows its current row either way.
    guarded([this] {
        items().close();
        transportNoteSelectSql(filter_->text().trimmed(), typed_).applyTo(items());
        items().setParam(QStringLiteral("client"), client_);
        items().open();
    });
    grid()->showCurrentRow();
}
