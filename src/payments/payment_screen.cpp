/*
 * Edit screen for a payment header and its instrument lines, built on EditScreen from a
 * DocumentDecl that is extended here with the party pick, the lines section and the totals. The
 * InstrumentLines object must exist before the base is constructed, because its grid options go
 * into that declaration. Afterwards it is reparented, given the allocation reset as its
 * after-save, and attached to the grid the form built. Choosing a party fills the header from the
 * party's situation, and each line that is saved or deleted runs Annuler_Imputation, which saves
 * the header, cancels its allocations, rereads it and calls afterReset.
 */
#include "payment_screen.h"

#include "account_tables.h"
#include "allocation_rules.h"
#include "columns.h"
#include "dataservice.h"
#include "guarded.h"
#include "payment_tables.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace payments {

namespace {

// Both kinds' headers name their common columns as the client payments' does.
namespace h = col::clientreg;

// The party's particulars, its situation at the payment's date and what its latest earlier
// payment left to allocate.
void takeParty(const PaymentDecl& decl, db::Dataset& header, const PickedRow& party)
{
    // The party column is always copied. The situation and carried-over amount follow only for an
    // inserted header when situationOfNewOnly is set (clients); suppliers take them on every
    // choice.
    header.setValue(decl.partyColumn, party.value(decl.partyColumn));
    if (decl.situationOfNewOnly && header.state() != db::Dataset::State::Insert)
        return;
    db::Connection& c = TDataservice::instance()->connection();
    const QVariant chosen = header.value(decl.partyColumn);
    const QDate date = header.value(h::DATELE).toDate();
    // Both values are read at the header's DATELE, and carriedOver also receives this payment's
    // own number.
    const Situation s = situationAt(c, decl, chosen, date);
    header.setValue(h::SOLDE, s.solde);
    header.setValue(h::ENCOURS, s.encours);
    header.setValue(h::ECHEANCE, s.echeance);
    header.setValue(h::REPORT, carriedOver(c, decl, chosen, date, header.value(h::NREGLEMENT).toInt()).toDouble());
}

// The line buttons, under the grid at its right, and the same actions on its menu.
QWidget* lineButtons(InstrumentLines& instruments, LineGrid& grid)
{
    // The buttons are not auto-default and take focus only on click, so Enter and Tab inside the
    // grid never land on them.
    auto* lineButtons = new QWidget;
    auto* row = new QHBoxLayout(lineButtons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    InstrumentLines* lines = &instruments;
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"Ajouter", [lines] { lines->addLine(); }},
        {"Modifier", [lines] { lines->modifyLine(); }},
        {"Suprimer", [lines] { lines->deleteLine(); }},
    };
    for (const auto& [caption, action] : actions) {
        auto* b = new QPushButton(QString::fromUtf8(caption));
        b->setObjectName(QStringLiteral("Ligne") + QString::fromUtf8(caption));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::ClickFocus);
        // Connections use lines as their context, so they drop when the InstrumentLines object is
        // destroyed.
        QObject::connect(b, &QPushButton::clicked, lines, action);
        row->addWidget(b);
        // The menu spells "Supprimer", while the button keeps "Suprimer" and its object name
        // "LigneSuprimer".
        auto* menu = new QAction(caption == std::string_view("Suprimer") ? QStringLiteral("Supprimer")
                                                                          : QString::fromUtf8(caption),
                                 &grid);
        QObject::connect(menu, &QAction::triggered, lines, action);
        grid.addAction(menu);
    }
    // With this policy, the actions added above become the grid's right-click menu.
    grid.setContextMenuPolicy(Qt::ActionsContextMenu);
    return lineButtons;
}

DocumentDecl withLines(DocumentDecl d, const PaymentDecl& decl, PaymentScreen::Resolver resolve,
                       InstrumentLines& instruments)
{
    DocPick party;
    party.field = decl.partyColumn;
    party.resolve = std::move(resolve);
    party.copy = {{h::IDENTITE, h::IDENTITE}, {h::ADRESSE, h::ADRESSE}, {h::VILLE, h::VILLE}};
    party.whenLeft = true;
    party.keepsHeld = true;
    // decl is captured by reference, so the declaration must outlive the form; both shown
    // declarations are function-local statics.
    party.apply = [&decl](db::Dataset& header, const PickedRow& row, const QVariant&) { takeParty(decl, header, row); };
    d.picks << party;
    DocLines lines;
    // The same shared dataset that InstrumentLines drives, tied to the header through NREGLEMENT.
    lines.dataset = &TDataservice::shared(decl.linesDataset);
    lines.grid = instruments.gridOptions();
    lines.headerField = h::NREGLEMENT;
    lines.ownButtons = [&instruments](LineGrid& grid) { return lineButtons(instruments, grid); };
    d.lines = lines;
    d.totals = {{QString(), h::TOTALREG},
                {QString(), h::TOTALREMISE},
                {QStringLiteral("Total Général"), payments::TOTALGENERAL}};
    return d;
}

} // namespace

// Creates the line machinery without a parent so that it exists before EditScreen; the delegated
// constructor then hands it to this screen.
PaymentScreen::PaymentScreen(const PaymentDecl& decl, db::Dataset& header, DocumentDecl sections, Resolver resolve,
                             QWidget* parent)
    : PaymentScreen(decl, header, std::move(sections), std::move(resolve),
                    new InstrumentLines(decl, TDataservice::shared(decl.linesDataset)), parent)
{
}

// The line machinery answers the grid that the declaration builds, so it is made first.
PaymentScreen::PaymentScreen(const PaymentDecl& decl, db::Dataset& header, DocumentDecl sections, Resolver resolve,
                             InstrumentLines* instruments, QWidget* parent)
    : EditScreen(header, withLines(std::move(sections), decl, std::move(resolve), *instruments), parent), decl_(decl),
      lines_(TDataservice::shared(decl.linesDataset)), instruments_(instruments)
{
    // setParent ties its lifetime to the screen, and the after-save is set only now because it
    // needs this. attach must wait until the base has built the grid.
    instruments_->setParent(this);
    instruments_->setAfterSave([this] { Annuler_Imputation(); });
    instruments_->attach(grid());
    connect(form(), &DocumentForm::picked, this, [this] { partyChosen(chosenParty()); });
}

QLineEdit* PaymentScreen::partyEdit() const
{
    return qobject_cast<QLineEdit*>(form()->binder().control(decl_.partyColumn));
}

void PaymentScreen::chooseParty()
{
    form()->resolvePick(decl_.partyColumn);
}

QVariant PaymentScreen::chosenParty() const
{
    return form()->held(decl_.partyColumn);
}

LineGrid* PaymentScreen::grid() const
{
    return form()->lineGrid();
}

// A header being edited is posted first, so that allocations are cancelled against a stored
// number. Returns 0 when there is no current row, when the post fails, or when NREGLEMENT is null.
int PaymentScreen::savedPayment()
{
    db::Dataset& header = dataset();
    if (!header.isOpen() || header.currentRow() < 0)
        return 0;
    if (header.isEditing() && !guarded([&] { header.post(); }))
        return 0;
    return header.value(h::NREGLEMENT).toInt();
}

void PaymentScreen::reread()
{
    // The header is refreshed only when it is not being edited, so unsaved changes survive; the
    // controls reload either way.
    guarded([this] {
        if (!dataset().isEditing())
            dataset().refresh();
    });
    binder().load();
}

// The order is: save the header, cancel its allocations, reread the header (the database changed
// its amounts), then afterReset. Without a saved number, nothing happens.
void PaymentScreen::Annuler_Imputation()
{
    const int payment = savedPayment();
    if (payment <= 0)
        return;
    guarded([&] { cancelAllocations(TDataservice::instance()->connection(), decl_, payment); });
    reread();
    afterReset(payment);
}

bool PaymentScreen::keptWithoutLines()
{
    bool allocated = false;
    const int payment = dataset().value(h::NREGLEMENT).toInt();
    // False for an unsaved payment and when the check fails.
    guarded([&] { allocated = payment > 0 && hasCancelledAllocations(TDataservice::instance()->connection(), decl_, payment); });
    return allocated;
}

void PaymentScreen::showEvent(QShowEvent* event)
{
    // The account list is read again on every show.
    guarded([&] { instruments_->fillAccounts(accountLabels(TDataservice::instance()->connection())); });
    // The form, a child, is shown first: it knows by now the party whose particulars the header holds.
    db::Dataset& header = dataset();
    // firstShown runs once, on the first show that finds a current row; a show without a row
    // leaves it for a later show.
    if (!shownOnce_ && header.isOpen() && header.currentRow() >= 0) {
        shownOnce_ = true;
        firstShown();
    }
    EditScreen::showEvent(event);
}

} // namespace payments
