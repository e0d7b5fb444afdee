/*
 * Drives the instrument-line grid of a payment's edit screen from a PaymentDecl. The constructor
 * hooks the shared lines dataset so that a post is refused unless allocationsMayGo agrees, and so
 * that every post runs the afterSave callback the screen supplies. gridOptions feeds the grid's
 * construction; attach then wires the built grid, giving it the kind choices, recomputing column
 * visibility on each dataset change and filling a new line's defaults when its first column is
 * left. The line buttons and validateLine drive post, append, edit and cancel on that dataset,
 * each wrapped in guarded so that a failed step stops the sequence.
 */
#include "instrument_lines.h"

#include "allocation_rules.h"
#include "columns.h"
#include "db/dataset.h"
#include "db/error.h"
#include "guarded.h"
#include "payment_tables.h"

#include <QItemSelectionModel>
#include <QPointer>

namespace payments {

namespace {
// Client and supplier lines spell them alike.
const QString natureField = col::clientregdetail::NATURE;
const QString accountField = col::clientregdetail::COMPTE;
} // namespace

// The handlers stay on the dataset, which is not owned here; the QPointer turns them into no-ops
// once this object is destroyed.
InstrumentLines::InstrumentLines(const PaymentDecl& decl, db::Dataset& lines, std::function<void()> afterSave,
                                 QObject* parent)
    : QObject(parent), decl_(decl), lines_(lines), afterSave_(std::move(afterSave))
{
    // Saving a line undoes the payment's allocations: the user agrees first.
    lines.addHandler(db::Dataset::Event::BeforePost, [self = QPointer<InstrumentLines>(this)](db::Dataset&) {
        // Throwing is what refuses the post: the caller's guarded call then reports failure, and
        // validateLine reacts by stopping or by moving to the account column.
        if (self && !self->allocationsMayGo())
            throw db::Error(db::ErrorKind::RuleRefused, QStringLiteral("La ligne n'est pas enregistrée."));
    });
    // However a line is posted (Enter, a button, moving to another row), what it changes follows.
    lines.addHandler(db::Dataset::Event::AfterPost, [self = QPointer<InstrumentLines>(this)](db::Dataset&) {
        if (self && self->afterSave_)
            self->afterSave_();
    });
}

// The first declared line column (PIECE in both declarations) becomes the key field. The lambdas
// capture this, so this object must outlive the grid built from these options.
LineGrid::Options InstrumentLines::gridOptions()
{
    LineGrid::Options o;
    o.columns = decl_.lineColumns;
    o.keyField = decl_.lineColumns.front().field;
    o.enterFields = {o.keyField};
    o.enterPath = [this] { return enterPath(); };
    o.validateLine = [this] { validateLine(); };
    o.upDiscards = true;
    return o;
}

// grid_ is set before anything else because showKindColumns does nothing while it is null. The
// selection hook fires only for a move within one row out of column 0, e.g. from (3,0) to (3,2),
// but not from (3,0) to (4,0).
void InstrumentLines::attach(LineGrid* grid)
{
    grid_ = grid;
    grid_->setChoices(natureField, decl_.natures());
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (previous.isValid() && previous.column() == 0 && current.row() == previous.row()
                    && current.column() != 0)
                    firstColumnLeft();
            });
    // The kind can change by navigating, by editing, by a state change or by a reset, so each of
    // these recomputes the visible columns.
    connect(&lines_, &db::Dataset::currentRowChanged, this, [this] { showKindColumns(); });
    connect(&lines_, &db::Dataset::rowChanged, this, [this] { showKindColumns(); });
    connect(&lines_, &db::Dataset::stateChanged, this, [this] { showKindColumns(); });
    connect(&lines_, &db::Dataset::wasReset, this, [this] { showKindColumns(); });
    showKindColumns();
}

void InstrumentLines::fillAccounts(const QStringList& labels)
{
    grid_->setChoices(accountField, labels);
}

// Empty when the dataset is closed, has no current row, or lacks the NATURE field; trimmed so that
// lookups by kind match.
QString InstrumentLines::nature() const
{
    if (!lines_.isOpen() || lines_.currentRow() < 0)
        return {};
    const db::Field* f = lines_.findField(natureField);
    return f ? f->asString().trimmed() : QString();
}

void InstrumentLines::showKindColumns()
{
    if (!grid_)
        return;
    // Null when the nature matches no declared kind, including an empty nature.
    const InstrumentKind* kind = decl_.kind(nature());
    const auto& columns = decl_.lineColumns;
    for (int c = 0; c < columns.size(); ++c) {
        const QString& field = columns[c].field;
        // Only the six kind columns are toggled; every other column keeps whatever visibility the
        // grid gives it. For example, a "Virement" line shows COMPTE and DTVIREMENT and hides
        // ECHEANCE, NAVOIR, DTAVOIR and DATEREGIMPAYE.
        if (!decl_.kindColumns.contains(field))
            continue;
        // A line without a known kind shows its account, as a cash line would.
        const bool shown = kind ? kind->shown.contains(field) : field == accountField;
        grid_->setColumnHidden(c, !shown);
    }
}

// Acts only on an inserted line. A null amount or REMISE becomes 0, and an empty nature becomes
// the first declared kind ("Espèce" in both declarations); visibility is recomputed afterwards,
// even when guarded failed, because the nature may have changed.
void InstrumentLines::firstColumnLeft()
{
    if (lines_.state() != db::Dataset::State::Insert)
        return;
    guarded([this] {
        for (const QString& amount : {decl_.amountColumn, QString(col::clientregdetail::REMISE)})
            if (lines_.field(amount).isNull())
                lines_.setValue(amount, 0.0);
        if (nature().isEmpty())
            lines_.setValue(natureField, decl_.kinds.front().nature);
    });
    showKindColumns();
}

// firstColumnLeft runs first so that a new line has its default nature before its kind is looked
// up; an unknown kind yields an empty path.
QStringList InstrumentLines::enterPath()
{
    // Enter on the first column of a new line leaves it.
    if (grid_ && grid_->currentIndex().column() == 0)
        firstColumnLeft();
    const InstrumentKind* kind = decl_.kind(nature());
    return kind ? kind->enterPath : QStringList();
}

// A pending edit is posted first. If the post fails, the cursor goes to the account column when
// that column is what is missing, and nothing else happens. After a successful post, a line with
// both a nature and an account is followed by a new one; otherwise the line is put back into edit.
// Either way, the cursor returns to the first column.
void InstrumentLines::validateLine()
{
    if (!lines_.isOpen() || lines_.currentRow() < 0)
        return;
    if (lines_.isEditing() && !guarded([this] { lines_.post(); })) {
        if (lacksItsAccount(lines_))
            grid_->goToField(accountField);
        return;
    }
    const bool complete = !nature().isEmpty() && !lines_.field(accountField).asString().trimmed().isEmpty();
    guarded([&] {
        if (complete)
            lines_.append();
        else if (!lines_.isEditing())
            lines_.edit();
    });
    grid_->goToField(decl_.lineColumns.front().field);
}

void InstrumentLines::addLine()
{
    if (!lines_.isOpen())
        return;
    grid_->setFocus(Qt::OtherFocusReason);
    const db::Field* key = lines_.findField(decl_.lineColumns.front().field);
    // In Insert state, a blank line (an empty or missing key and a zero amount) makes this a
    // no-op, so that no second empty line is stacked on it.
    const bool blank = (!key || key->asString().trimmed().isEmpty()) && lines_.field(decl_.amountColumn).asDouble() == 0;
    if (lines_.state() == db::Dataset::State::Insert && blank)
        return; // entering the grid began a line not yet typed
    // The cursor moves only if both the post and the append succeeded.
    if (guarded([this] {
            if (lines_.isEditing())
                lines_.post();
            lines_.append();
        }))
        grid_->goToField(decl_.lineColumns.front().field);
}

// Focus goes to the grid even when there is no row to edit.
void InstrumentLines::modifyLine()
{
    if (lines_.isOpen() && lines_.currentRow() >= 0 && !lines_.isEditing())
        guarded([this] { lines_.edit(); });
    grid_->setFocus(Qt::OtherFocusReason);
}

// The NREGLEMENT of the current line; 0 when the column is missing or its value is null.
int InstrumentLines::payment() const
{
    const db::Field* number = lines_.findField(col::clientregdetail::NREGLEMENT);
    return number ? number->value().toInt() : 0;
}

// Returns true without asking when there is no payment number or when the allocation check itself
// fails; the user is asked only when allocations exist.
bool InstrumentLines::allocationsMayGo()
{
    bool allocated = false;
    const int number = payment();
    if (number <= 0 || !guarded([&] { allocated = hasCancelledAllocations(lines_.connection(), decl_, number); }))
        return true;
    return !allocated || confirmDelete(grid_, allocationsQuestion);
}

// An unsaved inserted line is simply cancelled, with no question and no reset. Otherwise the
// question names the allocations only when the check found some; a failed check falls back to the
// plain delete question. The screen's afterSave is run directly here, once the row is removed.
void InstrumentLines::deleteLine()
{
    if (!lines_.isOpen() || lines_.isEmpty())
        return;
    if (lines_.state() == db::Dataset::State::Insert) {
        guarded([this] { lines_.cancel(); });
        return;
    }
    bool allocated = false;
    guarded([&] { allocated = hasCancelledAllocations(lines_.connection(), decl_, payment()); });
    if (!confirmDelete(grid_, allocated ? allocationsQuestion : deleteQuestion))
        return;
    if (!guarded([this] {
            if (lines_.isEditing())
                lines_.cancel();
            lines_.remove();
        }))
        return;
    if (afterSave_)
        afterSave_();
}

} // namespace payments
