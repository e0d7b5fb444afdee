/*
 * Builds the purchase invoice edit screen and list. frsFactureEditDecl declares the header
 * sections, the supplier pick, the line grid, the totals and three line buttons that call back
 * into the screen. The screen makes some grid columns read-only, chooses the product when a line's
 * code is left, and adds a context menu with the same three actions. The declaration and lines_
 * both use the shared ifrsfacturedetail dataset, so the grid and the handlers act on one current
 * line. createFrsFactureList uses this screen as the editor of ifrsfacture, and runPurchasesReport
 * previews purchases over a chosen date range.
 */
#include "frsfacture_screens.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "date_range_dialog.h"
#include "guarded.h"
#include "line_grid.h"
#include "list_actions.h"
#include "list_screen.h"
#include "preview_dialog.h"
#include "product_screens.h"
#include "purchase_rules.h"
#include "purchases_report.h"
#include "supplier_select.h"
#include "title_search.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

namespace {

namespace h = col::frsfacture;
namespace l = col::frsfacturedetail;

DocumentDecl frsFactureEditDecl(db::Dataset& lines)
{
    DocumentDecl d;
    d.className = QStringLiteral("TfrmfacturefournisseurMaj");
    d.caption = QStringLiteral("Facture Fournisseur");
    // The supplier's name spans two columns of its section; its other particulars are copied
    // fields.
    DocField name = copiedField(QString(), h::NOM);
    name.span = 2;
    d.sections = {
        {QStringLiteral("Facture Fournisseur"), 3,
         {numberField(QStringLiteral("N° Facture"), h::NFACTURE), dateField(QStringLiteral("Date"), h::DATELE),
          textField(QStringLiteral("Réf Frs"), h::REFERENCE)}},
        {QStringLiteral("  Fournisseur  "), 3,
         {numberField(QStringLiteral("Fournisseur"), h::FOURNIS), name,
          copiedField(QStringLiteral("Adresse"), h::ADRESSE), copiedField(QStringLiteral("Ville"), h::VILLE),
          copiedField(QStringLiteral("Pays"), h::PAYS), copiedField(QStringLiteral("C. Postal"), h::CPOSTALE)}},
        {QString(), 4, {numberField(QStringLiteral("Timbre Fiscal"), h::TIMBRE)}, false, 0,
         DocSection::Place::BelowLines},
    };
    // The code typed is resolved by resolveSupplier when its field is left, and the particulars
    // from supplierParticulars are copied into the header.
    DocPick supplier;
    supplier.field = h::FOURNIS;
    supplier.resolve = [](const QString& typed, QWidget* parent) { return resolveSupplier(typed, parent); };
    supplier.copy = supplierParticulars();
    supplier.whenLeft = true;
    d.picks = {supplier};

    DocLines docLines;
    docLines.title = QStringLiteral("Détail Facture");
    docLines.dataset = &lines;
    docLines.grid.columns = {
        {l::ARTICLE, QStringLiteral("Article")},     {l::DESIGNATION, QStringLiteral("Désignation")},
        {l::QUANTITE, QStringLiteral("Qté")},        {l::PRIX, QStringLiteral("Prix")},
        {l::REMISE, QStringLiteral("Rm%")},          {l::TVA, QStringLiteral("TVA(%)")},
        {l::HTAXE, QStringLiteral("Total HT")}, {l::TOTAL, QStringLiteral("Total TTC")},
    };
    // Total HT and Total TTC are not among the typed columns.
    docLines.grid.enterFields = {l::ARTICLE, l::DESIGNATION, l::QUANTITE, l::PRIX, l::REMISE, l::TVA};
    docLines.grid.keyField = l::ARTICLE;
    docLines.grid.quantityField = l::QUANTITE;
    docLines.grid.priceField = l::PRIX;
    // NFACTURE ties each line to its invoice.
    docLines.headerField = h::NFACTURE;
    d.lines = docLines;
    d.totalsTitle = QString();
    d.totals = {{QStringLiteral("Total HT"), h::HTAXE}, {QStringLiteral("Total TVA"), h::TVA},
                {QStringLiteral("Total"), h::TOTAL}};
    // The line buttons, before "Valider" and "Annuler".
    const auto on = [](void (TfrmfacturefournisseurMaj::*click)()) {
        // The cast fails for a form outside this screen's window, and the button then does
        // nothing.
        return [click](DocumentForm& form) {
            if (auto* screen = qobject_cast<TfrmfacturefournisseurMaj*>(form.window()))
                (screen->*click)();
        };
    };
    d.prints = {{QStringLiteral("Ajouter"), on(&TfrmfacturefournisseurMaj::BtnAjouterLigneClick)},
                {QStringLiteral("Modifier"), on(&TfrmfacturefournisseurMaj::BtnModifierLigneClick)},
                {QStringLiteral("Suprimer"), on(&TfrmfacturefournisseurMaj::BtnSupprimerLigneClick)}};
    return d;
}

} // namespace

TfrmfacturefournisseurMaj::TfrmfacturefournisseurMaj(db::Dataset& invoices, QWidget* parent)
    : EditScreen(invoices, frsFactureEditDecl(TDataservice::shared(ds::ifrsfacturedetail)), parent),
      lines_(TDataservice::shared(ds::ifrsfacturedetail))
{
    LineGrid* lineGrid = grid();
    lineGrid->setColumnReadOnly(l::TVA);
    lineGrid->setColumnReadOnly(l::HTAXE);
    lineGrid->setColumnReadOnly(l::TOTAL);
    // choosing_ stops the product picker, which itself moves the current cell, from starting a
    // second choice.
    connect(lineGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // Leaving the code for another column of the same line.
                if (previous.isValid() && previous.column() == 0 && current.row() == previous.row()
                    && current.column() != 0 && lines_.isEditing() && !choosing_)
                    ChoisirProduit();
            });
    // Each action is owned by the grid and calls the same handler as the matching button;
    // ActionsContextMenu shows them as the grid's right-click menu.
    const auto action = [lineGrid, this](const QString& text, void (TfrmfacturefournisseurMaj::*click)()) {
        auto* a = new QAction(text, lineGrid);
        connect(a, &QAction::triggered, this, click);
        lineGrid->addAction(a);
    };
    action(QStringLiteral("Ajouter"), &TfrmfacturefournisseurMaj::BtnAjouterLigneClick);
    action(QStringLiteral("Modifier"), &TfrmfacturefournisseurMaj::BtnModifierLigneClick);
    action(QStringLiteral("Supprimer"), &TfrmfacturefournisseurMaj::BtnSupprimerLigneClick);
    lineGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    resize(1100, 660);
}

QLineEdit* TfrmfacturefournisseurMaj::supplierEdit() const
{
    // Null when the FOURNIS control is not a line edit.
    return qobject_cast<QLineEdit*>(form()->binder().control(h::FOURNIS));
}

LineGrid* TfrmfacturefournisseurMaj::grid() const
{
    return form()->lineGrid();
}

QString TfrmfacturefournisseurMaj::totalText(const QString& field) const
{
    auto* edit = qobject_cast<QLineEdit*>(form()->total(field));
    // Empty when the total is not shown in a line edit.
    return edit ? edit->text() : QString();
}

// A known code brings its product's name and rate; otherwise the product list opens, and the
// product chosen there brings its price as well. Nothing chosen: nothing copied.
void TfrmfacturefournisseurMaj::ChoisirProduit()
{
    // Works only on a line being edited, since it writes the product into that line.
    if (!lines_.isOpen() || !lines_.isEditing())
        return;
    choosing_ = true;
    std::optional<PurchasedProduct> typed;
    // A failed lookup stops here, without opening the picker or zeroing amounts, and choosing_ is
    // still reset at the end.
    if (guarded([&] { typed = findProduct(lines_.connection(), lines_.field(l::ARTICLE).asString()); })) {
        if (typed) {
            guarded([&] { applyTypedProduct(lines_, *typed); });
        } else {
            // The code typed is unknown, so the product list opens in pick mode; cancelling it
            // copies nothing.
            TfrmproduitSelect products(CallingMode::Pick, this);
            if (const std::optional<PickedRow> picked = products.pick())
                guarded([&] { applyChosenProduct(lines_, productFrom(*picked)); });
        }
        // The line is checked again before zeroing, because zeroing needs it still in edit.
        guarded([&] {
            if (lines_.isEditing())
                zeroEmptyPurchaseAmounts(lines_);
        });
    }
    choosing_ = false;
}

void TfrmfacturefournisseurMaj::BtnAjouterLigneClick()
{
    LineGrid* lineGrid = grid();
    lineGrid->setFocus(Qt::OtherFocusReason); // the header is saved first
    lineGrid->leaveLine();
    if (!lines_.isOpen() || lines_.isEditing())
        return; // a new invoice's first line is already begun, or the line was refused
    // After a successful append, the cursor goes to the new line's first column, its code.
    if (guarded([&] { lines_.append(); }))
        lineGrid->setCurrentIndex(lineGrid->model()->index(lines_.currentRow(), 0));
}

void TfrmfacturefournisseurMaj::BtnModifierLigneClick()
{
    LineGrid* lineGrid = grid();
    lineGrid->setFocus(Qt::OtherFocusReason);
    // A line already in edit, or an empty list of lines, is left as it is.
    if (lines_.isOpen() && !lines_.isEmpty() && !lines_.isEditing())
        guarded([&] { lines_.edit(); });
}

void TfrmfacturefournisseurMaj::BtnSupprimerLigneClick()
{
    grid()->deleteLine();
}

ListScreen* createFrsFactureList(QWidget* parent)
{
    db::Dataset& invoices = TDataservice::shared(ds::ifrsfacture);
    ListScreenDecl decl;
    decl.className = QStringLiteral("TFrmfacturefournisseur");
    decl.caption = QStringLiteral("Factures Fournisseur");
    decl.title = QStringLiteral("Factures d'Achats");
    decl.dataset = ds::ifrsfacture;
    decl.table = h::table;
    decl.columns = frsFactureListColumns();
    decl.searches = frsFactureSearches();
    decl.documentList = true;
    decl.appendNew = true;
    decl.rowNoun = QStringLiteral("facture|factures");
    // The delete question is built from NFACTURE and REGLE.
    decl.deleteQuestionOf = invoiceDeleteQuestion(h::NFACTURE, h::REGLE);
    decl.rereadKey = h::NFACTURE;
    decl.rereadAfterEdit = true; // what other workstations did meanwhile shows once the invoice is closed
    decl.editScreen = [&invoices](QWidget* p) { return new TfrmfacturefournisseurMaj(invoices, p); };
    // A new invoice is added to the whole list, not to the rows of the last search.
    decl.onAdd = [editScreen = decl.editScreen](ListScreen& list) {
        // The search box is cleared before refiltering, so the filter applied is empty.
        list.searchBox()->clear();
        list.search()->FiltrerAffichage();
        addWithEditScreen(list.dataset(), editScreen, &list, true);
        // Once the edit screen closes, the new row is reread and focus returns to the add button.
        list.rereadCurrentRow();
        list.addRowButton()->setFocus(Qt::OtherFocusReason);
    };
    auto* list = new ListScreen(decl, invoices, parent);
    addOldPrintEntries(*list);
    return list;
}

void runPurchasesReport(QWidget* parent)
{
    TFrmSelDateDuAu dates(parent);
    // A cancelled date dialog previews nothing.
    if (dates.exec() != QDialog::Accepted)
        return;
    guarded([&] {
        // The report covers du to au on the data service's connection.
        reports::previewReport(purchases::purchasesPages(TDataservice::instance()->connection(), dates.du(), dates.au()),
                               parent);
    });
}
