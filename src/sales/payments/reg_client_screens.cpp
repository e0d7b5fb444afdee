/*
 * Builds the client payment screens over the shared client PaymentDecl: a list of payments and the
 * edit screen TFrmRegClientMAJ. The edit screen is a PaymentScreen declared by regClientDecl, plus
 * one AllocationTabs per target of the decl, stacked in a tab widget under the form. The hooks
 * afterReset, firstShown and partyChosen reopen each target's allocations or the client's unpaid
 * documents. showTargets then leaves visible only the target matching TYPEIMPUTATION. Both screens
 * print the receipt through printReceipt for a payment number above 0.
 */
#include "reg_client_screens.h"

#include "client_select.h"
#include "columns.h"
#include "dataservice.h"
#include "db/statement.h"
#include "guarded.h"
#include "list_screen.h"
#include "payment_receipt.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTabWidget>

using namespace payments;

namespace {

// The decl supplies the header dataset, table and allocation targets used by both screens below.
const PaymentDecl& clientDecl = clientPayments();
namespace h = col::clientreg;

// The screen's own action of a button.
std::function<void(DocumentForm&)> on(std::function<void(TFrmRegClientMAJ&)> click)
{
    // The action receives the form. The click runs only when the form's window is a
    // TFrmRegClientMAJ; otherwise nothing happens.
    return [click = std::move(click)](DocumentForm& form) {
        if (auto* screen = qobject_cast<TFrmRegClientMAJ*>(form.window()))
            click(*screen);
    };
}

DocumentDecl regClientDecl()
{
    DocumentDecl d;
    d.className = QStringLiteral("TFrmRegClientMAJ");
    d.caption = QStringLiteral("Règlement Client");
    // Header, client and allocation sections. The allocation section is placed below the totals,
    // and its amount to allocate is only displayed through the binder, not edited.
    d.sections = {
        {QStringLiteral(" Reglement "), 3,
         {numberField(QStringLiteral("Reglement N°"), h::NREGLEMENT), dateField(QStringLiteral("Date"), h::DATELE),
          choiceField(QStringLiteral("Type Affectation"), h::TYPEIMPUTATION,
                      {QStringLiteral("Factures"), QStringLiteral("Encours")})}},
        {QStringLiteral("Client"), 3,
         {numberField(QStringLiteral("Client"), h::CLIENT),
          textField(QString(), h::IDENTITE, FieldBinder::Case::AsTyped),
          textField(QString(), h::ADRESSE, FieldBinder::Case::AsTyped),
          textField(QString(), h::VILLE, FieldBinder::Case::AsTyped),
          shownField(QStringLiteral("Solde"), h::SOLDE),
          shownField(QStringLiteral("Echéances"), h::ECHEANCE)}},
        {QStringLiteral("Imputation"), 2,
         {numberField(QStringLiteral("Report"), h::REPORT),
          {QStringLiteral("Montant\nà Imputer"), [](FieldBinder& b) { return b.display(h::IMPUTATION); }}},
         false, 0, DocSection::Place::BelowTotals},
    };
    // Both buttons print the same receipt, one as a preview and one to the printer, and reach the
    // screen through on().
    d.buttons = {{QStringLiteral("Visualiser"), on([](TFrmRegClientMAJ& s) { s.Impression(true); }), false},
                 {QStringLiteral("Imprimer"), on([](TFrmRegClientMAJ& s) { s.Impression(false); }), false}};
    return d;
}

} // namespace

TFrmRegClientMAJ::TFrmRegClientMAJ(db::Dataset& payments, QWidget* parent)
    : PaymentScreen(clientDecl, payments, regClientDecl(), resolveClient, parent)
{
    // This is the combo that choiceField made for TYPEIMPUTATION. Both its activation and its loss
    // of focus refresh which tabs are shown.
    type_ = qobject_cast<QComboBox*>(binder().control(h::TYPEIMPUTATION));
    type_->installEventFilter(this);
    connect(type_, &QComboBox::activated, this, [this] { showTargets(); });

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("affectations"));
    // Each tab set reads the payment number through savedPayment and calls reread on the screen.
    AllocationTabs::Payment payment{[this] { return savedPayment(); }, [this] { reread(); }};
    // One AllocationTabs per target, in the decl's order; invoiceTabs and workTabs take the first
    // and last entries of targets_.
    for (const AllocationTarget& target : clientDecl.targets)
        targets_.push_back(new AllocationTabs(clientDecl, target, TDataservice::instance()->connection(), tabs_, payment, this));
    form()->addWidget(tabs_, 1);
    resize(1000, 780);
}

void TFrmRegClientMAJ::afterReset(int payment)
{
    // After a reset to another payment, each target reopens its allocations for that number.
    for (AllocationTabs* t : targets_)
        t->openAllocations(payment);
}

void TFrmRegClientMAJ::showTargets()
{
    db::Dataset& header = dataset();
    // The stored value wins while the header has a current row. Without one, the combo's current
    // text is used.
    const QString type = header.isOpen() && header.currentRow() >= 0
                             ? header.value(h::TYPEIMPUTATION).toString()
                             : type_->currentText();
    // A type that matches no target gives null, and then every tab set is hidden, since no
    // target's address equals null.
    const AllocationTarget* shown = clientDecl.target(type);
    for (AllocationTabs* t : targets_)
        t->setVisible(&t->target() == shown);
}

void TFrmRegClientMAJ::firstShown()
{
    db::Dataset& header = dataset();
    const int payment = header.value(h::NREGLEMENT).toInt();
    for (AllocationTabs* t : targets_) {
        t->openAllocations(payment);
        // Unpaid documents are loaded here only for a payment not being inserted and with a client
        // chosen. Otherwise partyChosen loads them once the client is picked.
        if (header.state() != db::Dataset::State::Insert && !chosenParty().isNull())
            t->openUnpaid(chosenParty());
    }
    showTargets();
}

void TFrmRegClientMAJ::partyChosen(const QVariant& client)
{
    for (AllocationTabs* t : targets_)
        t->openUnpaid(client);
}

void TFrmRegClientMAJ::Impression(bool preview)
{
    // A number of 0 or less prints nothing.
    const int payment = savedPayment();
    if (payment > 0)
        guarded([&] { sales::printReceipt(TDataservice::instance()->connection(), payment, preview, this); });
}

bool TFrmRegClientMAJ::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the combo refreshes the tabs, except when focus goes to another window or to a popup
    // such as the combo's own drop-down.
    if (watched == type_ && event->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            showTargets();
    }
    // The event is always passed on, so the base class's filtering still runs.
    return PaymentScreen::eventFilter(watched, event);
}

ListScreen* createRegClientList(QWidget* parent)
{
    // A shared dataset looked up by name, so the list and every edit screen it opens work on the
    // same rows.
    db::Dataset& payments = TDataservice::shared(clientDecl.headerDataset);
    ListScreenDecl d;
    d.className = QStringLiteral("TFrmRegClient");
    d.caption = QStringLiteral("Réglement Client");
    d.title = QStringLiteral("Règlements Clients");
    d.dataset = clientDecl.headerDataset;
    d.table = clientDecl.headerTable;
    d.columns = {{h::NREGLEMENT, QStringLiteral("Reglement N°")},
                 {h::DATELE, QStringLiteral("Date")},
                 {h::CLIENT, QStringLiteral("Code")},
                 {h::IDENTITE, QStringLiteral("Client")},
                 {h::TOTALREG, QStringLiteral("Mt Reglement")},
                 {h::TOTALREMISE, QStringLiteral("Mt Remise")}};
    // Each search gives its title, the column searched and the ORDER BY used. The code search
    // names the column as Client.
    d.searches = {{QStringLiteral("Reglement N°"), h::NREGLEMENT, QStringLiteral("NREGLEMENT DESC")},
                  {QStringLiteral("Code"), QStringLiteral("Client"), QStringLiteral("Client,NREGLEMENT DESC")},
                  {QStringLiteral("Date"), h::DATELE, QStringLiteral("DATELE DESC")},
                  {QStringLiteral("Client"), h::IDENTITE, QStringLiteral("IDENTITE,NREGLEMENT DESC")},
                  {QStringLiteral("Mt Reglement"), h::TOTALREG, QStringLiteral("TOTALREG DESC")},
                  {QStringLiteral("Mt Remise"), h::TOTALREMISE, QStringLiteral("TOTALREMISE DESC")}};
    d.documentList = true;
    d.appendNew = true;
    d.rowNoun = QStringLiteral("règlement|règlements");
    d.editScreen = [&payments](QWidget* p) { return new TFrmRegClientMAJ(payments, p); };
    auto* list = new ListScreen(d, payments, parent);
    // Returns the current payment's number, or 0 when the dataset is closed or has no row; both
    // print buttons skip on 0.
    const auto current = [&payments]() -> int {
        return payments.isOpen() && payments.currentRow() >= 0 ? payments.value(h::NREGLEMENT).toInt() : 0;
    };
    list->addButton(QStringLiteral("Imprimer"), [list, current] {
        if (current() > 0)
            sales::printReceipt(TDataservice::instance()->connection(), current(), false, list);
    });
    list->addButton(QStringLiteral("Visualiser"), [list, current] {
        if (current() > 0)
            sales::printReceipt(TDataservice::instance()->connection(), current(), true, list);
    });
    return list;
}
