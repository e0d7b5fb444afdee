#include "payment_screen.h"

#include "account_tables.h"
#include "allocation_rules.h"
#include "dataservice.h"
#include "guarded.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace payments {

namespace {

DocumentDecl withLines(DocumentDecl d, const PaymentDecl& decl, InstrumentLines& instruments)
{
    DocLines lines;
    lines.dataset = &TDataservice::shared(decl.linesDataset);
    lines.grid = instruments.gridOptions();
    lines.headerField = QStringLiteral("NREGLEMENT");
    d.lines = lines;
    return d;
}

} // namespace

PaymentScreen::PaymentScreen(const PaymentDecl& decl, db::Dataset& header, DocumentDecl sections, Resolver resolve,
                             QWidget* parent)
    : PaymentScreen(decl, header, std::move(sections), std::move(resolve),
                    new InstrumentLines(decl, TDataservice::shared(decl.linesDataset)), parent)
{
}

// The line machinery answers the grid that the declaration builds, so it is made first.
PaymentScreen::PaymentScreen(const PaymentDecl& decl, db::Dataset& header, DocumentDecl sections, Resolver resolve,
                             InstrumentLines* instruments, QWidget* parent)
    : EditScreen(header, withLines(std::move(sections), decl, *instruments), parent), decl_(decl),
      lines_(TDataservice::shared(decl.linesDataset)), instruments_(instruments), resolve_(std::move(resolve))
{
    DocumentForm& form = *this->form();
    instruments_->setParent(this);
    instruments_->setAfterSave([this] { Annuler_Imputation(); });
    instruments_->attach(grid());
    party_ = qobject_cast<QLineEdit*>(binder().control(decl_.partyColumn));
    party_->installEventFilter(this);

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
}

LineGrid* PaymentScreen::grid() const
{
    return form()->lineGrid();
}

int PaymentScreen::savedPayment()
{
    db::Dataset& header = dataset();
    if (!header.isOpen() || header.currentRow() < 0)
        return 0;
    if (header.isEditing() && !guarded([&] { header.post(); }))
        return 0;
    return header.value(QStringLiteral("NREGLEMENT")).toInt();
}

void PaymentScreen::reread()
{
    guarded([this] {
        if (!dataset().isEditing())
            dataset().refresh();
    });
    binder().load();
}

void PaymentScreen::Annuler_Imputation()
{
    const int payment = savedPayment();
    if (payment <= 0)
        return;
    guarded([&] { cancelAllocations(TDataservice::instance()->connection(), decl_, payment); });
    reread();
    afterReset(payment);
}

void PaymentScreen::showEvent(QShowEvent* event)
{
    guarded([&] { instruments_->fillAccounts(accountLabels(TDataservice::instance()->connection())); });
    db::Dataset& header = dataset();
    if (!shownOnce_ && header.isOpen() && header.currentRow() >= 0) {
        shownOnce_ = true;
        chosenParty_ = header.value(decl_.partyColumn);
        firstShown();
    }
    EditScreen::showEvent(event);
}

void PaymentScreen::chooseParty()
{
    db::Dataset& header = dataset();
    if (!header.isOpen() || header.currentRow() < 0)
        return;
    const QString typed = party_->text().trimmed();
    if (!typed.isEmpty() && !chosenParty_.isNull() && typed == chosenParty_.toString())
        return;
    const std::optional<PickedRow> party = resolve_(typed, this);
    if (!party) {
        // No code without its party's particulars: the header keeps the party it had.
        guarded([&] {
            if (header.value(decl_.partyColumn) != chosenParty_) {
                if (!header.isEditing())
                    header.edit();
                header.setValue(decl_.partyColumn, chosenParty_);
            }
        });
        binder().load();
        return;
    }
    guarded([&] {
        if (!header.isEditing())
            header.edit();
        header.setValue(decl_.partyColumn, party->value(decl_.partyColumn));
        for (const char* name : {"IDENTITE", "ADRESSE", "VILLE"})
            header.setValue(QString::fromLatin1(name), party->value(QString::fromLatin1(name)));
        chosenParty_ = header.value(decl_.partyColumn);
        if (!decl_.situationOfNewOnly || header.state() == db::Dataset::State::Insert) {
            db::Connection& c = TDataservice::instance()->connection();
            const QDate date = header.value(QStringLiteral("DATELE")).toDate();
            const Situation s = situationAt(c, decl_, chosenParty_, date);
            header.setValue(QStringLiteral("SOLDE"), s.solde);
            header.setValue(QStringLiteral("ENCOURS"), s.encours);
            header.setValue(QStringLiteral("ECHEANCE"), s.echeance);
            header.setValue(QStringLiteral("REPORT"),
                            carriedOver(c, decl_, chosenParty_, date, header.value(QStringLiteral("NREGLEMENT")).toInt())
                                .toDouble());
        }
    });
    binder().load();
    partyChosen(chosenParty_);
}

bool PaymentScreen::eventFilter(QObject* watched, QEvent* event)
{
    const bool focusOut = event->type() == QEvent::FocusOut && isVisible() && [&] {
        // A window or a pop-up taking the focus is no leaving of the field.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
    }();
    if (watched == party_ && !choosing_ && QApplication::focusWidget() != cancelButton()
        && (focusOut || event->type() == QEvent::MouseButtonDblClick)) {
        choosing_ = true;
        chooseParty();
        choosing_ = false;
    }
    return EditScreen::eventFilter(watched, event);
}

} // namespace payments
