#include "reg_client_screens.h"

#include "client_select.h"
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

const PaymentDecl& clientDecl = clientPayments();

DocumentDecl regClientDecl()
{
    DocumentDecl d;
    d.className = QStringLiteral("TFrmRegClientMAJ");
    d.caption = QStringLiteral("Règlement Client");
    d.sections = {
        {QStringLiteral(" Reglement "), 3,
         {numberField(QStringLiteral("Reglement N°"), QStringLiteral("NREGLEMENT")),
          dateField(QStringLiteral("Date"), QStringLiteral("DATELE")),
          choiceField(QStringLiteral("Type Affectation"), QStringLiteral("TYPEIMPUTATION"),
                      {QStringLiteral("Factures"), QStringLiteral("Encours")})}},
        {QStringLiteral("Client"), 3,
         {numberField(QStringLiteral("Client"), QStringLiteral("CLIENT")),
          textField(QString(), QStringLiteral("IDENTITE"), FieldBinder::Case::AsTyped),
          textField(QString(), QStringLiteral("ADRESSE"), FieldBinder::Case::AsTyped),
          textField(QString(), QStringLiteral("VILLE"), FieldBinder::Case::AsTyped),
          shownField(QStringLiteral("Solde"), QStringLiteral("SOLDE")),
          shownField(QStringLiteral("Echéances"), QStringLiteral("ECHEANCE"))}},
    };
    return d;
}

} // namespace

TFrmRegClientMAJ::TFrmRegClientMAJ(db::Dataset& payments, QWidget* parent)
    : PaymentScreen(clientDecl, payments, regClientDecl(), resolveClient, parent)
{
    DocumentForm& form = *this->form();
    type_ = qobject_cast<QComboBox*>(binder().control(QStringLiteral("TYPEIMPUTATION")));
    type_->installEventFilter(this);
    connect(type_, &QComboBox::activated, this, [this] { showTargets(); });

    const int imputation = form.addSection(QStringLiteral("Imputation"), 2);
    form.addField(imputation, QStringLiteral("Report"), binder().number(QStringLiteral("REPORT")));
    form.addField(imputation, QStringLiteral("Montant\nà Imputer"), binder().display(QStringLiteral("IMPUTATION")));

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("affectations"));
    AllocationTabs::Payment payment{[this] { return savedPayment(); }, [this] { reread(); }};
    for (const AllocationTarget& target : clientDecl.targets)
        targets_.push_back(new AllocationTabs(clientDecl, target, TDataservice::instance()->connection(), tabs_, payment, this));
    form.addWidget(tabs_, 1);

    form.addButton(QStringLiteral("Visualiser"), [this] { Impression(true); }, false);
    form.addButton(QStringLiteral("Imprimer"), [this] { Impression(false); }, false);
    resize(1000, 780);
}

void TFrmRegClientMAJ::afterReset(int payment)
{
    for (AllocationTabs* t : targets_)
        t->openAllocations(payment);
}

void TFrmRegClientMAJ::showTargets()
{
    db::Dataset& header = dataset();
    const QString type = header.isOpen() && header.currentRow() >= 0
                             ? header.value(QStringLiteral("TYPEIMPUTATION")).toString()
                             : type_->currentText();
    const AllocationTarget* shown = clientDecl.target(type);
    for (AllocationTabs* t : targets_)
        t->setVisible(&t->target() == shown);
}

void TFrmRegClientMAJ::firstShown()
{
    db::Dataset& header = dataset();
    const int payment = header.value(QStringLiteral("NREGLEMENT")).toInt();
    for (AllocationTabs* t : targets_) {
        t->openAllocations(payment);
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
    const int payment = savedPayment();
    if (payment > 0)
        guarded([&] { sales::printReceipt(TDataservice::instance()->connection(), payment, preview, this); });
}

bool TFrmRegClientMAJ::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == type_ && event->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            showTargets();
    }
    return PaymentScreen::eventFilter(watched, event);
}

ListScreen* createRegClientList(QWidget* parent)
{
    db::Dataset& payments = TDataservice::shared(clientDecl.headerDataset);
    ListScreenDecl d;
    d.className = QStringLiteral("TFrmRegClient");
    d.caption = QStringLiteral("Réglement Client");
    d.title = QStringLiteral("Règlements Clients");
    d.dataset = clientDecl.headerDataset;
    d.table = clientDecl.headerTable;
    d.columns = {{QStringLiteral("NREGLEMENT"), QStringLiteral("Reglement N°")},
                 {QStringLiteral("DATELE"), QStringLiteral("Date")},
                 {QStringLiteral("CLIENT"), QStringLiteral("Code")},
                 {QStringLiteral("IDENTITE"), QStringLiteral("Client")},
                 {QStringLiteral("TOTALREG"), QStringLiteral("Mt Reglement")},
                 {QStringLiteral("TOTALREMISE"), QStringLiteral("Mt Remise")}};
    d.searches = {{QStringLiteral("Reglement N°"), QStringLiteral("NREGLEMENT"), QStringLiteral("NREGLEMENT DESC")},
                  {QStringLiteral("Code"), QStringLiteral("Client"), QStringLiteral("Client,NREGLEMENT DESC")},
                  {QStringLiteral("Date"), QStringLiteral("DATELE"), QStringLiteral("DATELE DESC")},
                  {QStringLiteral("Client"), QStringLiteral("IDENTITE"), QStringLiteral("IDENTITE,NREGLEMENT DESC")},
                  {QStringLiteral("Mt Reglement"), QStringLiteral("TOTALREG"), QStringLiteral("TOTALREG DESC")},
                  {QStringLiteral("Mt Remise"), QStringLiteral("TOTALREMISE"), QStringLiteral("TOTALREMISE DESC")}};
    d.documentList = true;
    d.appendNew = true;
    d.rowNoun = QStringLiteral("règlement|règlements");
    d.editScreen = [&payments](QWidget* p) { return new TFrmRegClientMAJ(payments, p); };
    auto* list = new ListScreen(d, payments, parent);
    const auto current = [&payments]() -> int {
        return payments.isOpen() && payments.currentRow() >= 0 ? payments.value(QStringLiteral("NREGLEMENT")).toInt() : 0;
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
