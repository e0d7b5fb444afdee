/*
 * For one allocation target of a payment, adds two tabs to a given QTabWidget: the payment's
 * allocations with a button to cancel the last, and the party's unpaid documents with the allocate
 * button and, on the first target of a kind that has a withholding nature, a withholding button.
 * Choosing an unpaid row toggles its mark in the MarkSet, then reopens the list on the same row.
 * Each button first saves the payment through payment_.save, acts through the allocation rules,
 * then rereads the payment and reopens the datasets. The unpaid list is reloaded each time its tab
 * is shown, which also clears this screen's marks.
 */
#include "allocation_tabs.h"

#include "data_grid.h"
#include "dataservice.h"
#include "db/dataset.h"
#include "error_report.h"
#include "guarded.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace payments {

namespace {

// Null buttons are skipped, so a page can be built whether or not the withholding button exists.
QWidget* page(DataGrid* grid, std::initializer_list<QPushButton*> buttons)
{
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(grid, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        if (button)
            row->addWidget(button);
    layout->addLayout(row);
    return w;
}

QPushButton* button(const QString& caption)
{
    auto* b = new QPushButton(caption);
    // The caption doubles as the object name.
    b->setObjectName(caption);
    // Off so that Enter in a dialog does not press these buttons.
    b->setAutoDefault(false);
    return b;
}

// Only fields of these names that exist and are Float get the three-decimal format, so the one
// handler serves both datasets.
void money(db::Dataset& ds)
{
    for (const char* name : {"TOTAL", "REGLE", "RESTE", "IMPUTATION"})
        if (db::Field* f = ds.findField(QString::fromLatin1(name)); f && f->type() == db::FieldType::Float)
            f->setDisplayFormat(QStringLiteral("# ##0.000"));
}

} // namespace

AllocationTabs::AllocationTabs(const PaymentDecl& decl, const AllocationTarget& target, db::Connection& connection,
                               QTabWidget* tabs, Payment payment, QObject* parent)
    : QObject(parent), decl_(decl), target_(target), connection_(connection), tabs_(tabs),
      payment_(std::move(payment)), marks_(connection, target),
      allocations_(std::make_unique<db::Dataset>(connection, target.allocationTable.toLower())),
      unpaid_(std::make_unique<db::Dataset>(connection, target.documentTable.toLower() + QStringLiteral("impayes")))
{
    allocations_->setSql(allocationsSql(target));
    unpaid_->setSql(unpaidSql(target));
    allocations_->addHandler(db::Dataset::Event::AfterOpen, money);
    unpaid_->addHandler(db::Dataset::Event::AfterOpen, money);

    allocationsGrid_ = new DataGrid(*allocations_, target.allocationColumns);
    unpaidGrid_ = new DataGrid(*unpaid_, target.unpaidColumns);
    cancelLast_ = button(QStringLiteral("Annuler la Dernière Affectation"));
    allocate_ = button(QStringLiteral("Affecter les reglements"));
    // Stays disabled until toggleCurrent marks a row.
    allocate_->setEnabled(false);
    // A client who withholds pays the net amount and hands over the certificate: its invoices
    // offer their withholding as a "Retenue" line.
    if (&target == &decl.targets.front() && decl.kind(withholdingNature))
        withholding_ = button(QStringLiteral("Retenue à la source"));
    allocationsPage_ = page(allocationsGrid_, {cancelLast_});
    unpaidPage_ = page(unpaidGrid_, {withholding_, allocate_});
    allocationsPage_->setObjectName(target.allocationTable);
    unpaidPage_->setObjectName(target.documentTable);
    tabs_->addTab(allocationsPage_, target.allocationsCaption);
    tabs_->addTab(unpaidPage_, target.unpaidCaption);

    connect(unpaidGrid_, &DataGrid::rowChosen, this, &AllocationTabs::toggleCurrent);
    connect(allocate_, &QPushButton::clicked, this, &AllocationTabs::BtnAffecterClick);
    connect(cancelLast_, &QPushButton::clicked, this, &AllocationTabs::BtnAnnulerDerniereClick);
    if (withholding_)
        connect(withholding_, &QPushButton::clicked, this, &AllocationTabs::addWithholding);
    // Each visit to the unpaid tab reloads it, which through openUnpaid also drops this set's
    // marks.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (tabs_->widget(index) == unpaidPage_ && !party_.isNull())
            openUnpaid(party_);
    });
}

AllocationTabs::~AllocationTabs() = default;

void AllocationTabs::setVisible(bool visible)
{
    tabs_->setTabVisible(tabs_->indexOf(allocationsPage_), visible);
    tabs_->setTabVisible(tabs_->indexOf(unpaidPage_), visible);
}

void AllocationTabs::openUnpaid(const QVariant& party)
{
    party_ = party;
    guarded([&] {
        // Marks are cleared before the reload, so none of this set's marks survives a reload or a
        // change of party.
        marks_.clear();
        unpaid_->close();
        unpaid_->setParam(QStringLiteral("party"), party);
        unpaid_->open();
    });
    // Disabled because the set is now empty.
    allocate_->setEnabled(false);
}

void AllocationTabs::openAllocations(int payment)
{
    guarded([&] {
        allocations_->close();
        allocations_->setParam(QStringLiteral("payment"), payment);
        allocations_->open();
        // Moves to the newest allocation, since the rows come ordered by lg.
        allocations_->last();
    });
    allocationsGrid_->showCurrentRow();
}

void AllocationTabs::reopenUnpaidAt(const QVariant& number)
{
    guarded([&] {
        unpaid_->reopen();
        unpaid_->locate(target_.numberColumn, number);
    });
    unpaidGrid_->showCurrentRow();
}

// Unmarking any row disables the allocation until a row is marked again.
void AllocationTabs::toggleCurrent()
{
    // A closed dataset or no current row leaves nothing to toggle.
    if (!unpaid_->isOpen() || unpaid_->currentRow() < 0)
        return;
    const QVariant number = unpaid_->value(target_.numberColumn);
    bool marked = false;
    if (!guarded([&] { marked = marks_.toggle(number); }))
        return;
    // The reopen that follows shows the stored mark and keeps the cursor on the same document.
    allocate_->setEnabled(marked);
    reopenUnpaidAt(number);
}

// The current invoice's withholding, as a "Retenue" line of the payment: the certificate counts
// towards the payment like money, so that the allocation settles the invoice in full.
void AllocationTabs::addWithholding()
{
    if (!unpaid_->isOpen() || unpaid_->currentRow() < 0)
        return;
    const QVariant number = unpaid_->value(target_.numberColumn);
    // Saving first yields the payment number; without a save callback, or with a number of 0 or
    // less, nothing happens.
    const int payment = payment_.save ? payment_.save() : 0;
    if (payment <= 0)
        return;
    money::Millimes withheld;
    if (!guarded([&] { withheld = withholdingToOffer(connection_, decl_, payment, number.toInt()); }))
        return;
    if (withheld.millimes() <= 0) {
        QMessageBox::information(tabs_->window(), QStringLiteral("Information"),
                                 QStringLiteral("La facture N°%1 n'a pas de retenue à la source à ajouter à ce règlement.")
                                     .arg(number.toInt()));
        return;
    }
    guarded([&] {
        addWithholdingLine(connection_, decl_, payment, number.toInt(), withheld);
        db::Dataset& lines = TDataservice::shared(decl_.linesDataset);
        // An empty new line goes, so that the lines show the certificate's; one being typed stays.
        if (lines.isOpen() && lines.state() == db::Dataset::State::Insert
            && lines.field(decl_.amountColumn).asDouble() == 0.0
            && lines.field(QStringLiteral("PIECE")).asString().trimmed().isEmpty())
            lines.cancel();
        // A line still being edited is not reopened, so its typing is not lost.
        if (lines.isOpen() && !lines.isEditing()) {
            // LG of the current line is remembered so the reopen returns to it; with no current
            // row, locate gets a null value.
            const QVariant line = lines.currentRow() >= 0 ? lines.value(QStringLiteral("LG")) : QVariant();
            lines.reopen();
            lines.locate(QStringLiteral("LG"), line);
        }
    });
    if (payment_.reread)
        payment_.reread();
    reopenUnpaidAt(number);
}

void AllocationTabs::BtnAffecterClick()
{
    const int payment = payment_.save ? payment_.save() : 0;
    if (payment <= 0)
        return;
    AllocationResult result;
    // A message only when the allocation ran without error yet wrote nothing: remaining above zero
    // means the marked documents were already settled, otherwise nothing was left to allocate.
    if (guarded([&] { result = allocateMarked(connection_, decl_, payment, marks_); }) && result.allocations == 0)
        reportError(result.remaining.millimes() > 0
                        ? QStringLiteral("Rien n'est affecté : les pièces marquées sont déjà réglées.")
                        : QStringLiteral("Rien n'est affecté : le montant à imputer est nul."));
    allocate_->setEnabled(false);
    if (payment_.reread)
        payment_.reread();
    openAllocations(payment);
    // openUnpaid clears any marks still held, including those left by a failed allocation.
    openUnpaid(party_);
}

void AllocationTabs::BtnAnnulerDerniereClick()
{
    const int payment = payment_.save ? payment_.save() : 0;
    if (payment <= 0)
        return;
    // A false result, nothing to cancel, is not reported; the tabs are refreshed either way.
    guarded([&] { cancelLastAllocation(connection_, decl_, target_, payment); });
    if (payment_.reread)
        payment_.reread();
    openAllocations(payment);
    if (unpaid_->isOpen())
        reopenUnpaidAt(unpaid_->currentRow() >= 0 ? unpaid_->value(target_.numberColumn) : QVariant());
}

} // namespace payments
