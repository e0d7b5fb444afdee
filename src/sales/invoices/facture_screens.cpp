/*
 * Builds the client invoice screens: the list over the shared invoice dataset with its print
 * buttons, and the edit screen that factureEditDecl declares on top of ClientDocumentScreen. The
 * list and every edit screen it opens share one bool. The list's print buttons set it and the edit
 * screen's preview and print read it, so both print grouped or ungrouped alike. The edit screen
 * adds a rich-text designation below the grid. Enter on a line's code chooses the service, stores
 * the line and moves to the designation. Tab or leaving the designation returns to the grid and
 * stores the line.
 */
#include "facture_screens.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "encours_select.h"
#include "facture_rules.h"
#include "guarded.h"
#include "invoice_printing.h"
#include "line_grid.h"
#include "data_grid.h"
#include "list_actions.h"
#include "list_screen.h"
#include "teif_export.h"
#include "withholding_certificate.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>

namespace h = col::clifacture;
namespace l = col::clifacturedetail;

// Built once and returned by reference; unlike the helpers below, it is visible outside this file.
const QList<db::DatasetModel::Column>& factureListColumns()
{
    static const QList<db::DatasetModel::Column> columns = {
        {h::NFACTURE, QStringLiteral("N° Facture")},
        {h::DATELE, QStringLiteral("Date")},
        {h::CLIENT, QStringLiteral("Client")},
        {h::IDENTITE, QStringLiteral("Raison Sociale")},
        {h::HTAXE, QStringLiteral("Hors Taxe")},
        {h::TVA, QStringLiteral("T V A")},
        {h::TIMBRE, QStringLiteral("Timbre")},
        {h::TOTAL, QStringLiteral("Total TTC")},
        {h::MTRETENUE, QStringLiteral("Retenue")},
        {h::REGLE, QStringLiteral("Reglé")},
    };
    return columns;
}

namespace {

const QList<db::DatasetModel::Column>& lineColumns()
{
    // Column order matters: enterOnArticle and eventFilter use index 0 for ARTICLE, 1 for
    // DESIGNATION and 2 for QUANTITE.
    static const QList<db::DatasetModel::Column> columns = {
        {l::ARTICLE, QStringLiteral("Article")},
        {l::DESIGNATION, QStringLiteral("Désignation")},
        {l::QUANTITE, QStringLiteral("Qté")},
        {l::PRIX, QStringLiteral("Prix")},
        {l::REMISE, QStringLiteral("Rm%")},
        {l::TVA, QStringLiteral("TVA(%)")},
        {l::HTAXE, QStringLiteral("Total HT")},
        {l::TOTAL, QStringLiteral("Total TTC")},
        {l::RETENUE, QStringLiteral("R.S")},
    };
    return columns;
}

void takeInvoiceClient(db::Dataset& invoice, const PickedRow& client, const QVariant& previousClient)
{
    // The client's particulars are copied first, then the address block is rebuilt, given the
    // client the header held before.
    applyInvoiceClient(invoice, client);
    rebuildAddressBlock(invoice, previousClient);
}

// The screen's own action of a button.
std::function<void(DocumentForm&)> on(void (TFRMfactureMAJ::*click)())
{
    // The button acts only when the form sits in a TFRMfactureMAJ; in any other window it does
    // nothing.
    return [click](DocumentForm& form) {
        if (auto* screen = qobject_cast<TFRMfactureMAJ*>(form.window()))
            (screen->*click)();
    };
}

// The lines are already stored; the list's grouping stays as it is.
std::function<void(DocumentForm&)> print(sales::InvoiceOutput output, std::shared_ptr<const bool> listUngrouped)
{
    // The number is read from the header when clicked. The shared_ptr keeps the flag alive after
    // the list closes, and a null pointer prints grouped.
    return [output, listUngrouped](DocumentForm& form) {
        sales::printInvoice(form.dataset().field(h::NFACTURE).asInteger(), output, form.window(), std::nullopt,
                            listUngrouped && *listUngrouped);
    };
}

DocumentDecl factureEditDecl(db::Dataset& lines, std::shared_ptr<const bool> listUngrouped)
{
    DocumentDecl d;
    d.className = QStringLiteral("TFRMfactureMAJ");
    d.caption = QStringLiteral("Facture Client");
    DocField affaire = richTextField(QStringLiteral("Affaire"), h::AFFAIRE);
    affaire.maximumHeight = 50;
    DocField block = richTextField(QStringLiteral("Adresse"), h::ADRESSE1, 2);
    block.maximumHeight = 60;
    // The third section has no caption, holds only the stamp and is placed below the lines.
    d.sections = {
        {QStringLiteral("Facture"), 3,
         {numberField(QStringLiteral("N°Facture"), h::NFACTURE), dateField(QStringLiteral("Date"), h::DATELE), affaire}},
        {QStringLiteral("  Client "), 4,
         {numberField(QStringLiteral("Client"), h::CLIENT), copiedField(QString(), h::IDENTITE),
          copiedField(QStringLiteral("Adresse"), h::ADRESSE), copiedField(QStringLiteral("Ville"), h::VILLE),
          copiedField(QStringLiteral("C. Postal"), h::CPOSTAL), copiedField(QStringLiteral("Mat. Fiscal"), h::MFISCAL),
          copiedFlag(h::EXONORE, QStringLiteral("Exonoré de La TVA")),
          copiedFlag(h::RETENUEON, QStringLiteral("Retenue à la Source")),
          copiedField(QStringLiteral("Devise"), h::DEVISE), block}},
        {QString(), 4, {numberField(QStringLiteral("Timbre Fiscal"), h::TIMBRE)}, false, 0,
         DocSection::Place::BelowLines},
    };
    // Choosing a client runs takeInvoiceClient on the header.
    d.picks = {clientPick(takeInvoiceClient)};
    DocLines docLines;
    docLines.dataset = &lines;
    docLines.grid.columns = lineColumns();
    docLines.grid.enterFields = {l::ARTICLE, l::QUANTITE, l::PRIX, l::REMISE};
    docLines.grid.keyField = l::ARTICLE;
    docLines.grid.quantityField = l::QUANTITE;
    docLines.grid.priceField = l::PRIX;
    // The lines are tied to their header through NFACTURE.
    docLines.headerField = h::NFACTURE;
    docLines.buttons = true;
    // The rich-text designation of the current line, below the grid.
    DocField designation = richTextField(QString(), l::DESIGNATION);
    designation.maximumHeight = 90;
    docLines.detail = {designation};
    d.lines = docLines;
    // "TVA en Suspension" and "Net à Payer" are the calculated fields that the invoice rules
    // install; the others are stored columns.
    d.totals = {{QStringLiteral("Total HT"), h::HTAXE},
                {QStringLiteral("Total TVA"), h::TVA},
                {QStringLiteral("TVA en Suspension"), invoice::TVASUSPENSION},
                {QStringLiteral("Total TTC"), h::TOTAL},
                {QStringLiteral("Remise"), h::REMISE},
                {QStringLiteral("Base Retenue"), h::BASERETENUE},
                {QStringLiteral("Retenue "), h::MTRETENUE},
                {QStringLiteral("Net à Payer"), invoice::NETAPAYER}};
    // Only "Importer Encours" depends on the screen's class, through on(); the print buttons work
    // from the form's dataset alone.
    d.buttons = {{QStringLiteral("Importer Encours"), on(&TFRMfactureMAJ::BtnImporterEncoursClick)},
                 {QStringLiteral("Apperçu"), print(sales::InvoiceOutput::Preview, listUngrouped), false},
                 {QStringLiteral("Imprimer"), print(sales::InvoiceOutput::Print, listUngrouped), false,
                  QStringLiteral("Imprimer")},
                 {QStringLiteral("Imprimer RS"),
                  [](DocumentForm& form) {
                      // Wrapped in guarded, unlike the list's own certificate button.
                      guarded([&] { withholding::previewInvoiceCertificate(form.dataset(), form.window()); });
                  },
                  false}};
    return d;
}

} // namespace

// The shared ifacturedetail dataset is passed as the screen's lines, to the declaration and to the
// service choice, so all three work on the same rows.
TFRMfactureMAJ::TFRMfactureMAJ(db::Dataset& invoices, QWidget* parent, std::shared_ptr<const bool> listUngrouped)
    : ClientDocumentScreen(invoices, TDataservice::shared(ds::ifacturedetail),
                           factureEditDecl(TDataservice::shared(ds::ifacturedetail), listUngrouped),
                           ServiceChoice(TDataservice::shared(ds::ifacturedetail),
                                         ServiceChoice::TypedPrice::Left),
                           parent),
      designation_(qobject_cast<QTextEdit*>(form()->lineBinder()->control(l::DESIGNATION))),
      listUngrouped_(std::move(listUngrouped))
{
    // Lets eventFilter see Tab and focus-out on the designation.
    designation_->installEventFilter(this);
    grid()->setColumnReadOnly(l::TVA); // the service's rate, or 0 for an exempt client
    // Only Enter on ARTICLE is taken over, and only when enterOnArticle returns true.
    grid()->setEnterAction([this](const QString& field) { return field == l::ARTICLE && enterOnArticle(); });
    resize(1100, 760);
}

// Enter on the code: its service chosen, the line stored and put back in edit, and the line's
// text typed in the designation editor.
bool TFRMfactureMAJ::enterOnArticle()
{
    LineGrid* lineGrid = grid();
    db::Dataset& ls = lines();
    // With no current line it returns false, so the key is not handled here.
    if (ls.currentRow() < 0)
        return false;
    // Moving to column 1 of the same row fires the currentChanged handler, which runs
    // ChoisirService before the line is stored.
    lineGrid->setCurrentIndex(lineGrid->model()->index(ls.currentRow(), 1)); // leaving the code chooses the service
    // If the code is still empty after the choice, nothing is stored and the focus goes back to
    // column 0.
    if (ls.isEditing() && ls.field(l::ARTICLE).asString().trimmed().isEmpty()) {
        lineGrid->setCurrentIndex(lineGrid->model()->index(ls.currentRow(), 0)); // no service: the code again
        return true;
    }
    // The line is stored, then put back in edit so that typing in the designation changes it. If
    // either step fails, the focus stays in the grid.
    if (guarded([&ls] {
            ls.post();
            ls.edit();
        }))
        designation_->setFocus(Qt::OtherFocusReason);
    return true;
}

void TFRMfactureMAJ::BtnImporterEncoursClick()
{
    // The lines belong to a stored invoice.
    if (!storeHeader())
        return;
    // The client is read after the header is stored, so it is the one that was just saved.
    TfrmencoursSelect selection(dataset().value(h::CLIENT), this);
    // The focus goes to the designation only when the selection was validated.
    if (importThrough(selection, [this](db::Dataset& items) { importEncours(lines(), items); }))
        designation_->setFocus(Qt::OtherFocusReason);
}

bool TFRMfactureMAJ::eventFilter(QObject* watched, QEvent* event)
{
    db::Dataset& ls = lines();
    // Tab out of the designation goes on with the quantity.
    if (watched == designation_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both Tab and Shift+Tab go to the quantity column (2) of the current line, and the key is
        // consumed.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            grid()->setFocus(Qt::TabFocusReason);
            if (ls.isOpen() && ls.currentRow() >= 0)
                grid()->setCurrentIndex(grid()->model()->index(ls.currentRow(), 2));
            return true;
        }
    }
    // Leaving the designation stores it with its line.
    if (watched == designation_ && isLeaving(event) && ls.isOpen() && ls.isEditing()
        && !ls.field(l::ARTICLE).asString().trimmed().isEmpty())
        guarded([&ls] { ls.post(); });
    // Other events, and a focus-out after its post, still reach the base filter.
    return ClientDocumentScreen::eventFilter(watched, event);
}

ListScreen* createInvoiceList(ListScreenDecl decl, db::Dataset& invoices, QWidget* parent)
{
    // These fields are set here whatever the caller passed; the class name, captions, columns and
    // edit screen come from decl.
    decl.dataset = ds::ifacture;
    decl.table = h::table;
    decl.searches = factureSearches();
    decl.rowNoun = QStringLiteral("facture|factures");
    decl.deleteQuestionOf = invoiceDeleteQuestion(h::NFACTURE, h::REGLE);
    // The newest invoice first and current, as "N° Facture" sorts them: the list opens on its first
    // rows at once instead of reading every invoice to reach the last, and a new one goes on top.
    const QString numberTitle = QStringLiteral("N° Facture");
    decl.sql = listSearchSql(decl.table, decl.searches, numberTitle, QString()).sql;
    auto* list = new ListScreen(decl, invoices, parent);
    list->searchLabel()->setText(numberTitle);
    // Column 0, the number, is highlighted to match the search label.
    list->grid()->setHighlightedColumn(0);
    return list;
}

ListScreen* createFactureList(QWidget* parent)
{
    // The same shared dataset that the edit screens are given, so an edit shows in the list.
    db::Dataset& invoices = TDataservice::shared(ds::ifacture);
    ListScreenDecl decl;
    decl.className = QStringLiteral("Tfrmfacture");
    decl.caption = QStringLiteral("Factures Clients");
    decl.title = QStringLiteral("Factures Clients");
    decl.columns = factureListColumns();
    // "Visualiser" prints grouped, "Imprimer" and "Imp Facture" ungrouped, and the edit screen's own
    // buttons do as the list last did.
    auto ungrouped = std::make_shared<bool>(false);
    decl.editScreen = [&invoices, ungrouped](QWidget* p) { return new TFRMfactureMAJ(invoices, p, ungrouped); };
    ListScreen* list = createInvoiceList(decl, invoices, parent);
    const auto print = [list, &invoices, ungrouped](bool asked, sales::InvoiceOutput output,
                                                    std::optional<sales::InvoiceLayout> layout = std::nullopt) {
        // An empty list prints nothing and leaves the flag unchanged.
        if (invoices.isEmpty())
            return;
        *ungrouped = asked;
        // "Imp Facture" passes true, Preview and the Service layout; "Visualiser" passes false
        // with no layout.
        sales::printInvoice(invoices.field(h::NFACTURE).asInteger(), output, list, layout, asked);
    };
    list->addButton(QStringLiteral("Visualiser"), [print] { print(false, sales::InvoiceOutput::Preview); });
    list->addButton(QStringLiteral("Imprimer"), [print] { print(true, sales::InvoiceOutput::Print); });
    list->addButton(QStringLiteral("Imp Facture"),
                    [print] { print(true, sales::InvoiceOutput::Preview, sales::InvoiceLayout::Service); });
    // The certificate is taken from the list's current row.
    list->addButton(QStringLiteral("Imprimer Certificat"),
                    [list] { withholding::previewInvoiceCertificate(list->dataset(), list); });
    // The TEIF export and the old print entries come after the four buttons.
    addTeifExport(*list, sales::teif::Kind::Invoice);
    addOldPrintEntries(*list);
    return list;
}
