/*
 * Builds the cash sheet list, the sheet's edit screen with a grid of its receipts, and the dialog
 * that offers receipts to attach. TFRMfeuilleMAJ edits a row of the shared IFEUILLE dataset. Its
 * grid reads the shared ifeuilledetail dataset with the sheet number as parameter, and
 * showReceipts reopens it and recomputes the total after each change. Attaching and editing
 * receipts first store a sheet still in edit through sheetStored. They then go through
 * receipt_rules or modifyReceipt: attaching the receipts marked in TfrmquittancefeuilleSelect,
 * detaching one, or editing one in a dataset of its own.
 */
#include "sheet_screens.h"

#include "account_tables.h"
#include "cash_sheet_print.h"
#include "columns.h"
#include "data_grid.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "document_print_action.h"
#include "list_screen.h"
#include "receipt_rules.h"
#include "receipt_screens.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace f = col::feuillecaisse;
namespace h = col::clifacture;

namespace {

DocumentDecl sheetDecl()
{
    QStringList accounts;
    // The account labels are read each time a screen is built. If the read fails, the Compte
    // choice is empty.
    guarded([&] { accounts = accountLabels(TDataservice::instance()->connection()); });
    DocumentDecl d;
    d.className = QStringLiteral("TFRMfeuilleMAJ");
    d.caption = QStringLiteral("Feuille de Caisse");
    d.sections = {{QStringLiteral("Feuille de Caisse"), 2,
                   {numberField(QStringLiteral("N°Feuille"), f::NUMERO), dateField(QStringLiteral("Date"), f::DATELE),
                    textField(QStringLiteral("N°Bordereau Compagnie"), f::NUMEROBORDEREAU),
                    dateField(QStringLiteral("Quittances du"), f::DU), dateField(QStringLiteral("Au"), f::AU),
                    textField(QStringLiteral("Moe de Paiement"), f::MODEPAIEMENT),
                    dateField(QStringLiteral("Date Paiement"), f::DATEPAIEMENT),
                    choiceField(QStringLiteral("Compte"), f::COMPTE, accounts),
                    numberField(QStringLiteral("Montant"), f::TOTALPAIEMENT)}}};
    // The print buttons work from the sheet's number field.
    d.prints = documentPrintButtons(insurance::cashSheetPrint(), f::NUMERO);
    return d;
}

// autoDefault is off, so focusing one of these buttons never makes it the dialog's default for
// Enter. The caption also serves as the object name.
QPushButton* makeButton(const QString& caption, QWidget* owner, std::function<void()> action)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(caption);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, owner, [action] { action(); });
    return b;
}

} // namespace

TFRMfeuilleMAJ::TFRMfeuilleMAJ(db::Dataset& sheets, QWidget* parent)
    : EditScreen(sheets, sheetDecl(), parent, QStringLiteral("Valider"), QStringLiteral("Fermer"))
{
    auto* box = new QGroupBox(QStringLiteral("Détail Feuille de Caisse"));
    auto* layout = new QVBoxLayout(box);
    // The grid sits on the shared detail dataset, which the destructor closes. The event filter
    // watches the focus entering the grid.
    receipts_ = new DataGrid(TDataservice::shared(ds::ifeuilledetail),
                             {{h::NUMEROPOLICE, QStringLiteral("N°Police")},
                              {h::NUMQUITTANCE, QStringLiteral("N°Quittance")},
                              {h::BRANCHE, QStringLiteral("Branche")},
                              {h::CLIENT, QStringLiteral("C.Client")},
                              {h::IDENTITE, QStringLiteral("Identité")},
                              {h::PRIMES, QStringLiteral("Primes")},
                              {h::TOTAL, QStringLiteral("Montant à Payer")}});
    receipts_->setObjectName(QStringLiteral("receipts"));
    receipts_->installEventFilter(this);
    receipts_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Choosing a row in the grid does the same as Modifier.
    connect(receipts_, &DataGrid::rowChosen, this, &TFRMfeuilleMAJ::BtnModifierClick);
    layout->addWidget(receipts_, 1);
    auto* row = new QHBoxLayout;
    // Each action becomes both a button under the grid and an entry of the grid's context menu.
    // Ajouter calls the same import as "Importer Quittances".
    const std::pair<QString, void (TFRMfeuilleMAJ::*)()> actions[] = {
        {QStringLiteral("Ajouter"), &TFRMfeuilleMAJ::BtnImporterClick},
        {QStringLiteral("Modifier"), &TFRMfeuilleMAJ::BtnModifierClick},
        {QStringLiteral("Suprimer"), &TFRMfeuilleMAJ::BtnSupprimerClick}};
    for (const auto& [caption, click] : actions) {
        // click is copied into the capture because a structured binding cannot be captured
        // directly before C++20.
        row->addWidget(makeButton(caption, this, [this, click = click] { (this->*click)(); }));
        auto* entry = new QAction(caption, receipts_);
        connect(entry, &QAction::triggered, this, [this, click = click] { (this->*click)(); });
        receipts_->addAction(entry);
    }
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("Total")));
    total_ = new QLineEdit;
    total_->setObjectName(QStringLiteral("Total"));
    total_->setReadOnly(true);
    // The total is display only: read-only and out of the focus chain.
    total_->setFocusPolicy(Qt::NoFocus);
    total_->setAlignment(Qt::AlignRight);
    row->addWidget(total_);
    row->addWidget(makeButton(QStringLiteral("Importer Quittances"), this, [this] { BtnImporterClick(); }));
    layout->addLayout(row);
    addWidget(box);
    resize(820, 600);
}

TFRMfeuilleMAJ::~TFRMfeuilleMAJ()
{
    // Closing the shared detail dataset here leaves it closed. The next sheet screen opens it
    // again in showReceipts.
    guarded([this] { receipts_->dataset().close(); });
}

void TFRMfeuilleMAJ::showEvent(QShowEvent* event)
{
    // The grid is refilled on every show, after the base class has run, so it follows the current
    // sheet row.
    EditScreen::showEvent(event);
    showReceipts();
}

bool TFRMfeuilleMAJ::eventFilter(QObject* watched, QEvent* event)
{
    // The receipts belong to a stored sheet: entering them stores it.
    if (watched == receipts_ && event->type() == QEvent::FocusIn)
        sheetStored();
    return EditScreen::eventFilter(watched, event);
}

// Returns false when there is no current sheet row or when storing fails. Returns true when the
// row was not in edit or was stored.
bool TFRMfeuilleMAJ::sheetStored()
{
    db::Dataset& sheet = dataset();
    if (!sheet.isOpen() || sheet.currentRow() < 0)
        return false;
    if (sheet.isEditing()) {
        const bool posted = guarded([&] {
            // checkTyped comes before post. A failure in either one returns false before the edit
            // is resumed.
            binder().checkTyped();
            sheet.post();
        });
        if (!posted)
            return false;
        // Stored, it stays in edit as the screen was.
        guarded([&] { sheet.edit(); });
        // The grid is reread with the sheet number as now stored.
        showReceipts();
    }
    return true;
}

void TFRMfeuilleMAJ::showReceipts()
{
    db::Dataset& receipts = receipts_->dataset();
    // With no current sheet row, a null number is bound and the total is skipped, so it shows as
    // zero.
    const QVariant sheet = dataset().isOpen() && dataset().currentRow() >= 0 ? dataset().value(f::NUMERO) : QVariant();
    guarded([&] {
        receipts.close();
        // Positional parameter 0 of the detail query is the sheet number.
        receipts.setParam(0, sheet);
        receipts.open();
    });
    receipts_->showCurrentRow();
    money::Millimes total;
    if (!sheet.isNull())
        guarded([&] { total = sheetReceiptsTotal(dataset().connection(), sheet.toInt()); });
    // A default Millimes is shown when there is no sheet or when adding up the total fails.
    total_->setText(total.format());
}

void TFRMfeuilleMAJ::BtnImporterClick()
{
    // A sheet that cannot be stored offers nothing to import.
    if (!sheetStored())
        return;
    db::Dataset& sheet = dataset();
    // The dialog offers receipts between the sheet's Du and Au dates. An empty Au offers none.
    TfrmquittancefeuilleSelect selection(sheet.field(f::DU).asDate(), sheet.field(f::AU).asDate(), this);
    if (selection.exec() != QDialog::Accepted)
        return;
    // The number attached is not shown. Receipts taken meanwhile by another sheet simply do not
    // appear in the grid.
    guarded([&] { attachMarkedReceipts(selection.items(), sheet.field(f::NUMERO).asInteger()); });
    showReceipts();
}

void TFRMfeuilleMAJ::BtnModifierClick()
{
    db::Dataset& onSheet = receipts_->dataset();
    if (!onSheet.isOpen() || onSheet.isEmpty())
        return;
    // The receipt's own screen, over a dataset of its own with the receipts' rules.
    std::unique_ptr<db::Dataset> receipt = TDataservice::instance()->ownDataset(ds::ifacture);
    const QVariant number = onSheet.value(h::NFACTURE);
    const bool read = guarded([&] {
        receipt->setSql(QStringLiteral("select * from clifacture where nfacture = :receipt"));
        receipt->setParam(QStringLiteral("receipt"), number);
        receipt->open();
    });
    // A failed read, or a receipt no longer in clifacture, opens nothing.
    if (!read || receipt->isEmpty())
        return;
    // modifyReceipt applies the closed-day lock here as well.
    modifyReceipt(*receipt, this);
    guarded([&] { receipt->close(); });
    showReceipts();
    // The grid was reopened, so the cursor is put back on the edited receipt by its number.
    onSheet.locate(h::NFACTURE, number);
    receipts_->showCurrentRow();
}

void TFRMfeuilleMAJ::BtnSupprimerClick()
{
    db::Dataset& onSheet = receipts_->dataset();
    if (!onSheet.isOpen() || onSheet.isEmpty())
        return;
    // The number is read before the confirmation. detachReceipt then sets numerofeuille to null
    // whichever sheet the receipt is on.
    const int receipt = onSheet.field(h::NFACTURE).asInteger();
    // Off the sheet only: the receipt itself is deleted from the receipts list.
    if (!confirmDelete(this, QStringLiteral("Retirer la quittance N°%1 de la feuille ?")
                                 .arg(onSheet.field(h::NUMQUITTANCE).asString())))
        return;
    guarded([&] { detachReceipt(dataset().connection(), receipt); });
    showReceipts();
}

// The marks live in the SELECTION column, shown as O/N, and attachMarkedReceipts takes the rows
// marked O. The dialog reads from its own dataset, not the shared detail one.
TfrmquittancefeuilleSelect::TfrmquittancefeuilleSelect(const QDate& du, const QDate& au, QWidget* parent)
    : MarkSelect(TDataservice::instance()->ownDataset(ds::ifeuilledetail),
                 {{h::NUMQUITTANCE, QStringLiteral("N°Quittance")},
                  {h::DATELE, QStringLiteral("Date")},
                  {h::NUMEROPOLICE, QStringLiteral("N°Police")},
                  {h::CLIENT, QStringLiteral("Client")},
                  {h::IDENTITE, QStringLiteral("Nom Client")},
                  {h::PRIMES, QStringLiteral("Primes")},
                  {h::RISQUE, QStringLiteral("Risque")},
                  {h::SELECTION, QStringLiteral("O/N")}},
                 h::SELECTION, parent)
{
    setObjectName(QStringLiteral("TfrmquittancefeuilleSelect"));
    setWindowTitle(QStringLiteral("Selection Quittances"));
    // offerReceipts replaces that dataset's SQL with the receipts on no sheet for the date range.
    guarded([&] { offerReceipts(items(), du, au); });
    grid()->showCurrentRow();
    resize(860, 420);
}

ListScreen* createSheetList(QWidget* parent)
{
    // The list and every sheet edit screen share IFEUILLE. The row is reread by NUMERO after an
    // edit.
    db::Dataset& sheets = TDataservice::shared(ds::IFEUILLE);
    ListScreenDecl decl;
    decl.className = QStringLiteral("Tfrmfeuille");
    decl.caption = QStringLiteral("Feuille de Caisse");
    decl.title = QStringLiteral("<<<<   Feuilles de Caisse   >>>>");
    decl.dataset = ds::IFEUILLE;
    decl.table = f::table;
    decl.columns = {{f::NUMERO, QStringLiteral("N°")},
                    {f::DATELE, QStringLiteral("Date")},
                    {f::NUMEROBORDEREAU, QStringLiteral("Bordereau")},
                    {f::DU, QStringLiteral("Du")},
                    {f::AU, QStringLiteral("Au")},
                    {f::MODEPAIEMENT, QStringLiteral("Mode Paiement")},
                    {f::COMPTE, QStringLiteral("Compte")},
                    {f::DATEPAIEMENT, QStringLiteral("Date Paiement")},
                    {f::TOTALPAIEMENT, QStringLiteral("Montant")}};
    decl.searches = {
        {QStringLiteral("N°"), QStringLiteral("Numero"), QStringLiteral("numero DESC")},
        {QStringLiteral("Date"), QStringLiteral("Datele"), QStringLiteral("Datele,numero DESC")},
        {QStringLiteral("Bordereau"), QStringLiteral("Numerobordereau"), QStringLiteral("Numerobordereau DESC")},
    };
    decl.documentList = true;
    decl.appendNew = true;
    decl.rowNoun = QStringLiteral("feuille|feuilles");
    decl.rereadKey = f::NUMERO;
    decl.rereadAfterEdit = true;
    decl.closeCaption = QStringLiteral("Quitter");
    decl.editScreen = [&sheets](QWidget* p) { return new TFRMfeuilleMAJ(sheets, p); };
    auto* list = new ListScreen(decl, sheets, parent);
    // The list carries the same cash sheet print as the edit screen, keyed by NUMERO.
    addDocumentPrintButtons(*list, insurance::cashSheetPrint(), f::NUMERO);
    return list;
}
