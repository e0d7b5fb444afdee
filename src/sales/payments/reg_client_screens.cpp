#include "reg_client_screens.h"

#include "client_select.h"
#include "dataservice.h"
#include "db/statement.h"
#include "guarded.h"
#include "list_screen.h"
#include "payment_receipt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace payments;

namespace {

const PaymentDecl& decl = clientPayments();

DocField shownOnly(const QString& label, const QString& field)
{
    return {label, [=](FieldBinder& b) {
                QLineEdit* edit = b.display(field);
                edit->setFocusPolicy(Qt::NoFocus);
                return edit;
            }};
}

DocumentDecl regClientDecl(db::Dataset& lines, InstrumentLines& instruments)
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
          shownOnly(QStringLiteral("Solde"), QStringLiteral("SOLDE")),
          shownOnly(QStringLiteral("Echéances"), QStringLiteral("ECHEANCE"))}},
    };
    DocLines docLines;
    docLines.dataset = &lines;
    docLines.grid = instruments.gridOptions();
    docLines.headerField = QStringLiteral("NREGLEMENT");
    d.lines = docLines;
    return d;
}

} // namespace

TFrmRegClientMAJ::TFrmRegClientMAJ(db::Dataset& payments, QWidget* parent)
    : TFrmRegClientMAJ(payments, new InstrumentLines(decl, TDataservice::shared(decl.linesDataset)), parent)
{
}

// The line machinery answers the grid that the declaration builds, so it is made first.
TFrmRegClientMAJ::TFrmRegClientMAJ(db::Dataset& payments, InstrumentLines* instruments, QWidget* parent)
    : EditScreen(payments, regClientDecl(TDataservice::shared(decl.linesDataset), *instruments), parent),
      lines_(TDataservice::shared(decl.linesDataset)), instruments_(instruments)
{
    DocumentForm& form = *this->form();
    instruments_->setParent(this);
    instruments_->setAfterSave([this] { Annuler_Imputation(); });
    instruments_->attach(grid());
    client_ = qobject_cast<QLineEdit*>(binder().control(QStringLiteral("CLIENT")));
    type_ = qobject_cast<QComboBox*>(binder().control(QStringLiteral("TYPEIMPUTATION")));
    client_->installEventFilter(this);
    type_->installEventFilter(this);
    connect(type_, &QComboBox::activated, this, [this] { showTargets(); });

    // The line buttons, under the grid, and the same actions on its menu.
    auto* lineButtons = new QWidget;
    auto* row = new QHBoxLayout(lineButtons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"Ajouter", [this] { instruments_->addLine(); }},
        {"Modifier", [this] { instruments_->modifyLine(); }},
        {"Suprimer", [this] { instruments_->deleteLine(); }},
    };
    for (const auto& [caption, action] : actions) {
        auto* b = new QPushButton(QString::fromUtf8(caption));
        b->setObjectName(QStringLiteral("Ligne") + QString::fromUtf8(caption));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::ClickFocus);
        connect(b, &QPushButton::clicked, this, action);
        row->addWidget(b);
        auto* menu = new QAction(caption == std::string_view("Suprimer") ? QStringLiteral("Supprimer")
                                                                          : QString::fromUtf8(caption),
                                 grid());
        connect(menu, &QAction::triggered, this, action);
        grid()->addAction(menu);
    }
    grid()->setContextMenuPolicy(Qt::ActionsContextMenu);
    form.addWidget(lineButtons);

    form.addTotals(QStringLiteral("Totaux"), {{QString(), QStringLiteral("TOTALREG")},
                                              {QString(), QStringLiteral("TOTALREMISE")},
                                              {QStringLiteral("Total Général"), QStringLiteral("TOTALGENERAL")}});
    const int imputation = form.addSection(QStringLiteral("Imputation"), 2);
    form.addField(imputation, QStringLiteral("Report"), binder().number(QStringLiteral("REPORT")));
    form.addField(imputation, QStringLiteral("Montant\nà Imputer"), binder().display(QStringLiteral("IMPUTATION")));

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("affectations"));
    AllocationTabs::Payment payment{[this] { return savedPayment(); }, [this] { reread(); }};
    for (const AllocationTarget& target : decl.targets)
        targets_.push_back(new AllocationTabs(decl, target, TDataservice::instance()->connection(), tabs_, payment, this));
    form.addWidget(tabs_, 1);

    form.addButton(QStringLiteral("Visualiser"), [this] { Impression(true); }, false);
    form.addButton(QStringLiteral("Imprimer"), [this] { Impression(false); }, false);
    resize(1000, 780);
}

LineGrid* TFrmRegClientMAJ::grid() const
{
    return form()->lineGrid();
}

// The header as the allocation rules read it: saved, with its number.
int TFrmRegClientMAJ::savedPayment()
{
    db::Dataset& header = dataset();
    if (!header.isOpen() || header.currentRow() < 0)
        return 0;
    if (header.isEditing() && !guarded([&] { header.post(); }))
        return 0;
    return header.value(QStringLiteral("NREGLEMENT")).toInt();
}

void TFrmRegClientMAJ::reread()
{
    guarded([this] {
        if (!dataset().isEditing())
            dataset().refresh();
    });
    binder().load();
}

void TFrmRegClientMAJ::Annuler_Imputation()
{
    const int payment = savedPayment();
    if (payment <= 0)
        return;
    guarded([&] { cancelAllocations(TDataservice::instance()->connection(), decl, payment); });
    reread();
    for (AllocationTabs* t : targets_)
        t->openAllocations(payment);
}

void TFrmRegClientMAJ::showTargets()
{
    db::Dataset& header = dataset();
    const QString type = header.isOpen() && header.currentRow() >= 0
                             ? header.value(QStringLiteral("TYPEIMPUTATION")).toString()
                             : type_->currentText();
    const AllocationTarget* shown = decl.target(type);
    for (AllocationTabs* t : targets_)
        t->setVisible(&t->target() == shown);
}

void TFrmRegClientMAJ::showEvent(QShowEvent* event)
{
    db::Dataset& header = dataset();
    guarded([&] {
        QStringList accounts;
        db::Statement q(TDataservice::instance()->connection(), QStringLiteral("select libelle from compte order by compte"));
        q.open();
        while (q.next())
            accounts << q.value(0).toString();
        q.closeCursor();
        instruments_->fillAccounts(accounts);
    });
    if (!chosenClient_.isValid() && header.isOpen() && header.currentRow() >= 0) {
        chosenClient_ = header.value(QStringLiteral("CLIENT"));
        const int payment = header.value(QStringLiteral("NREGLEMENT")).toInt();
        for (AllocationTabs* t : targets_) {
            t->openAllocations(payment);
            if (header.state() != db::Dataset::State::Insert && !chosenClient_.isNull())
                t->openUnpaid(chosenClient_);
        }
        showTargets();
    }
    EditScreen::showEvent(event);
}

void TFrmRegClientMAJ::ChoisirClient()
{
    db::Dataset& header = dataset();
    if (!header.isOpen() || header.currentRow() < 0)
        return;
    const QString typed = client_->text().trimmed();
    if (!typed.isEmpty() && !chosenClient_.isNull() && typed == chosenClient_.toString())
        return;
    const std::optional<PickedRow> client = resolveClient(typed, this);
    if (!client) {
        // No code without its client's particulars: the header keeps the client it had.
        guarded([&] {
            if (header.value(QStringLiteral("CLIENT")) != chosenClient_) {
                if (!header.isEditing())
                    header.edit();
                header.setValue(QStringLiteral("CLIENT"), chosenClient_);
            }
        });
        binder().load();
        return;
    }
    guarded([&] {
        if (!header.isEditing())
            header.edit();
        header.setValue(QStringLiteral("CLIENT"), client->value(QStringLiteral("CLIENT")));
        for (const char* name : {"IDENTITE", "ADRESSE", "VILLE"})
            header.setValue(QString::fromLatin1(name), client->value(QString::fromLatin1(name)));
        chosenClient_ = header.value(QStringLiteral("CLIENT"));
        if (header.state() == db::Dataset::State::Insert) {
            db::Connection& c = TDataservice::instance()->connection();
            const QDate date = header.value(QStringLiteral("DATELE")).toDate();
            const Situation s = situationAt(c, decl, chosenClient_, date);
            header.setValue(QStringLiteral("SOLDE"), s.solde);
            header.setValue(QStringLiteral("ENCOURS"), s.encours);
            header.setValue(QStringLiteral("ECHEANCE"), s.echeance);
            header.setValue(QStringLiteral("REPORT"),
                            carriedOver(c, decl, chosenClient_, date, header.value(QStringLiteral("NREGLEMENT")).toInt())
                                .toDouble());
        }
    });
    binder().load();
    for (AllocationTabs* t : targets_)
        t->openUnpaid(chosenClient_);
}

void TFrmRegClientMAJ::Impression(bool preview)
{
    const int payment = savedPayment();
    if (payment > 0)
        guarded([&] { sales::printReceipt(TDataservice::instance()->connection(), payment, preview, this); });
}

bool TFrmRegClientMAJ::eventFilter(QObject* watched, QEvent* event)
{
    const bool focusOut = event->type() == QEvent::FocusOut && isVisible() && [&] {
        // A window or a pop-up taking the focus is no leaving of the field.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
    }();
    if (watched == client_ && !choosing_ && QApplication::focusWidget() != cancelButton()
        && (focusOut || event->type() == QEvent::MouseButtonDblClick)) {
        choosing_ = true;
        ChoisirClient();
        choosing_ = false;
    }
    if (watched == type_ && focusOut)
        showTargets();
    return EditScreen::eventFilter(watched, event);
}

ListScreen* createRegClientList(QWidget* parent)
{
    db::Dataset& payments = TDataservice::shared(decl.headerDataset);
    ListScreenDecl d;
    d.className = QStringLiteral("TFrmRegClient");
    d.caption = QStringLiteral("Réglement Client");
    d.title = QStringLiteral("Règlements Clients");
    d.dataset = decl.headerDataset;
    d.table = decl.headerTable;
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
