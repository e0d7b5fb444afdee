#include "facture_screens.h"

#include "dataservice.h"
#include "encours_select.h"
#include "guarded.h"
#include "invoice_printing.h"
#include "line_grid.h"
#include "data_grid.h"
#include "list_screen.h"
#include "withholding_certificate.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>

const QList<db::DatasetModel::Column>& factureListColumns()
{
    static const QList<db::DatasetModel::Column> columns = {
        {QStringLiteral("NFACTURE"), QStringLiteral("N° Facture")},
        {QStringLiteral("DATELE"), QStringLiteral("Date")},
        {QStringLiteral("CLIENT"), QStringLiteral("Client")},
        {QStringLiteral("IDENTITE"), QStringLiteral("Raison Sociale")},
        {QStringLiteral("HTAXE"), QStringLiteral("Hors Taxe")},
        {QStringLiteral("TVA"), QStringLiteral("T V A")},
        {QStringLiteral("TIMBRE"), QStringLiteral("Timbre")},
        {QStringLiteral("TOTAL"), QStringLiteral("Total TTC")},
        {QStringLiteral("MTRETENUE"), QStringLiteral("Retenue")},
        {QStringLiteral("REGLE"), QStringLiteral("Reglé")},
    };
    return columns;
}

namespace {

const QList<db::DatasetModel::Column>& lineColumns()
{
    static const QList<db::DatasetModel::Column> columns = {
        {QStringLiteral("ARTICLE"), QStringLiteral("Article")},
        {QStringLiteral("DESIGNATION"), QStringLiteral("Désignation")},
        {QStringLiteral("QUANTITE"), QStringLiteral("Qté")},
        {QStringLiteral("PRIX"), QStringLiteral("Prix")},
        {QStringLiteral("REMISE"), QStringLiteral("Rm%")},
        {QStringLiteral("TVA"), QStringLiteral("TVA(%)")},
        {QStringLiteral("HTAXEBRUT"), QStringLiteral("Total HT")},
        {QStringLiteral("TOTAL"), QStringLiteral("Total TTC")},
        {QStringLiteral("RETENUE"), QStringLiteral("R.S")},
    };
    return columns;
}

DocumentDecl factureEditDecl(db::Dataset& lines)
{
    DocumentDecl d;
    d.className = QStringLiteral("TFRMfactureMAJ");
    d.caption = QStringLiteral("Facture Client");
    DocField affaire = richTextField(QStringLiteral("Affaire"), QStringLiteral("AFFAIRE"));
    affaire.maximumHeight = 50;
    DocField block = richTextField(QStringLiteral("Adresse"), QStringLiteral("ADRESSE1"), 2);
    block.maximumHeight = 60;
    d.sections = {
        {QStringLiteral("Facture"), 3,
         {numberField(QStringLiteral("N°Facture"), QStringLiteral("NFACTURE")),
          dateField(QStringLiteral("Date"), QStringLiteral("DATELE")), affaire}},
        {QStringLiteral("  Client "), 4,
         {numberField(QStringLiteral("Client"), QStringLiteral("CLIENT")), copiedField(QString(), QStringLiteral("IDENTITE")),
          copiedField(QStringLiteral("Adresse"), QStringLiteral("ADRESSE")), copiedField(QStringLiteral("Ville"), QStringLiteral("VILLE")),
          copiedField(QStringLiteral("C. Postal"), QStringLiteral("CPOSTAL")),
          copiedField(QStringLiteral("Mat. Fiscal"), QStringLiteral("MFISCAL")),
          copiedFlag(QStringLiteral("EXONORE"), QStringLiteral("Exonoré de La TVA")),
          copiedFlag(QStringLiteral("RETENUEON"), QStringLiteral("Retenue à la Source")),
          copiedField(QStringLiteral("Devise"), QStringLiteral("DEVISE")), block}},
    };
    DocLines docLines;
    docLines.dataset = &lines;
    docLines.grid.columns = lineColumns();
    docLines.grid.enterFields = {QStringLiteral("ARTICLE"), QStringLiteral("QUANTITE"), QStringLiteral("PRIX"),
                                 QStringLiteral("REMISE")};
    docLines.grid.keyField = QStringLiteral("ARTICLE");
    docLines.headerField = QStringLiteral("NFACTURE");
    docLines.buttons = true;
    d.lines = docLines;
    return d;
}

} // namespace

namespace {

void takeInvoiceClient(db::Dataset& invoice, const PickedRow& client, const QVariant& previousClient)
{
    applyInvoiceClient(invoice, client);
    rebuildAddressBlock(invoice, previousClient);
}

} // namespace

TFRMfactureMAJ::TFRMfactureMAJ(db::Dataset& invoices, QWidget* parent, std::shared_ptr<const bool> listUngrouped)
    : ClientDocumentScreen(invoices, TDataservice::shared(QStringLiteral("ifacturedetail")),
                           factureEditDecl(TDataservice::shared(QStringLiteral("ifacturedetail"))), takeInvoiceClient,
                           ServiceChoice(TDataservice::shared(QStringLiteral("ifacturedetail")),
                                         ServiceChoice::TypedPrice::Left),
                           parent),
      listUngrouped_(std::move(listUngrouped))
{
    buildLinePart(*form());
    resize(1100, 760);
}

void TFRMfactureMAJ::buildLinePart(DocumentForm& form)
{
    // The rich-text designation of the current line, below the grid.
    lineBinder_ = new FieldBinder(lines(), this);
    designation_ = lineBinder_->richText(QStringLiteral("DESIGNATION"));
    designation_->setMaximumHeight(90);
    designation_->installEventFilter(this);
    form.addWidget(designation_);
    grid()->setEnterAction([this](const QString& field) {
        return field == QLatin1String("ARTICLE") && enterOnArticle();
    });

    const int stamp = form.addSection(QString(), 4);
    form.addField(stamp, QStringLiteral("Timbre Fiscal"), binder().number(QStringLiteral("TIMBRE")));
    form.addTotals(QStringLiteral("Totaux"),
                   {{QStringLiteral("Total HT"), QStringLiteral("HTAXE")},
                    {QStringLiteral("Total TVA"), QStringLiteral("TVA")},
                    {QStringLiteral("TVA en Suspension"), QStringLiteral("TVAREEL")},
                    {QStringLiteral("Total TTC"), QStringLiteral("TOTAL")},
                    {QStringLiteral("Remise"), QStringLiteral("REMISE")},
                    {QStringLiteral("Base Retenue"), QStringLiteral("BASERETENUE")},
                    {QStringLiteral("Retenue "), QStringLiteral("MTRETENUE")},
                    {QStringLiteral("Net à Payer"), QStringLiteral("NETAPAYER")}});

    form.addButton(QStringLiteral("Importer Encours"), [this] { BtnImporterEncoursClick(); });
    // The lines are already stored; the list's grouping stays as it is.
    const auto print = [this](sales::InvoiceOutput output) {
        sales::printInvoice(dataset().field(QStringLiteral("NFACTURE")).asInteger(), output, this, std::nullopt,
                            listUngrouped_ && *listUngrouped_);
    };
    form.addButton(QStringLiteral("Apperçu"), [print] { print(sales::InvoiceOutput::Preview); }, false);
    form.addButton(QStringLiteral("Imprimer"), [print] { print(sales::InvoiceOutput::Print); }, false)
        ->setToolTip(QStringLiteral("Imprimer"));
    form.addButton(QStringLiteral("Imprimer RS"),
                   [this] { guarded([this] { withholding::previewInvoiceCertificate(dataset(), this); }); }, false);
}

// Enter on the code: its service chosen, the line stored and put back in edit, and the line's
// text typed in the designation editor.
bool TFRMfactureMAJ::enterOnArticle()
{
    LineGrid* lineGrid = grid();
    db::Dataset& l = lines();
    if (l.currentRow() < 0)
        return false;
    lineGrid->setCurrentIndex(lineGrid->model()->index(l.currentRow(), 1)); // leaving the code chooses the service
    if (l.isEditing() && l.field(QStringLiteral("ARTICLE")).asString().trimmed().isEmpty()) {
        lineGrid->setCurrentIndex(lineGrid->model()->index(l.currentRow(), 0)); // no service: the code again
        return true;
    }
    if (guarded([&l] {
            l.post();
            l.edit();
        }))
        designation_->setFocus(Qt::OtherFocusReason);
    return true;
}

void TFRMfactureMAJ::BtnImporterEncoursClick()
{
    db::Dataset& invoice = dataset();
    if (!invoice.isOpen() || invoice.currentRow() < 0)
        return;
    // The lines belong to a stored invoice.
    if (invoice.isEditing() && !guarded([&] { invoice.post(); }))
        return;
    TfrmencoursSelect selection(invoice.value(QStringLiteral("CLIENT")), this);
    if (selection.exec() != QDialog::Accepted)
        return;
    guarded([&] { importEncours(lines(), selection.items()); });
    designation_->setFocus(Qt::OtherFocusReason);
}

bool TFRMfactureMAJ::eventFilter(QObject* watched, QEvent* event)
{
    db::Dataset& l = lines();
    // Tab out of the designation goes on with the quantity.
    if (watched == designation_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            grid()->setFocus(Qt::TabFocusReason);
            if (l.isOpen() && l.currentRow() >= 0)
                grid()->setCurrentIndex(grid()->model()->index(l.currentRow(), 2));
            return true;
        }
    }
    // Leaving the designation stores it with its line.
    if (watched == designation_ && isLeaving(event) && l.isOpen() && l.isEditing()
        && !l.field(QStringLiteral("ARTICLE")).asString().trimmed().isEmpty())
        guarded([&l] { l.post(); });
    return ClientDocumentScreen::eventFilter(watched, event);
}

ListScreen* createFactureList(QWidget* parent)
{
    db::Dataset& invoices = TDataservice::shared(QStringLiteral("ifacture"));
    ListScreenDecl decl;
    decl.className = QStringLiteral("Tfrmfacture");
    decl.caption = QStringLiteral("Factures Clients");
    decl.title = QStringLiteral("Factures Clients");
    decl.dataset = QStringLiteral("ifacture");
    decl.table = QStringLiteral("CLIFACTURE");
    decl.columns = factureListColumns();
    decl.searches = factureSearches();
    decl.rowNoun = QStringLiteral("facture|factures");
    // "Visualiser" prints grouped, "Imprimer" and "Imp Facture" ungrouped, and the edit screen's own
    // buttons do as the list last did.
    auto ungrouped = std::make_shared<bool>(false);
    decl.editScreen = [&invoices, ungrouped](QWidget* p) { return new TFRMfactureMAJ(invoices, p, ungrouped); };
    // The newest invoice first and current, as "N° Facture" sorts them: the list opens on its first
    // rows at once instead of reading every invoice to reach the last, and a new one goes on top.
    const QString moduleSql = invoices.sql();
    const QString numberTitle = QStringLiteral("N° Facture");
    guarded([&] { invoices.setSql(listSearchSql(decl.table, decl.searches, numberTitle, QString())); });
    auto* list = new ListScreen(decl, invoices, parent);
    list->searchLabel()->setText(numberTitle);
    list->grid()->setHighlightedColumn(0);
    QObject::connect(list, &QObject::destroyed, &invoices, [&invoices, moduleSql] {
        guarded([&] { invoices.setSql(moduleSql); }); // the data module's statement, as found
    });
    const auto print = [list, &invoices, ungrouped](bool asked, sales::InvoiceOutput output,
                                                    std::optional<sales::InvoiceLayout> layout = std::nullopt) {
        if (invoices.isEmpty())
            return;
        *ungrouped = asked;
        sales::printInvoice(invoices.field(QStringLiteral("NFACTURE")).asInteger(), output, list, layout, asked);
    };
    list->addButton(QStringLiteral("Visualiser"), [print] { print(false, sales::InvoiceOutput::Preview); });
    list->addButton(QStringLiteral("Imprimer"), [print] { print(true, sales::InvoiceOutput::Print); });
    list->addButton(QStringLiteral("Imp Facture"),
                    [print] { print(true, sales::InvoiceOutput::Preview, sales::InvoiceLayout::Service); });
    list->addButton(QStringLiteral("Imprimer Certificat"),
                    [list] { withholding::previewInvoiceCertificate(list->dataset(), list); });
    addOldPrintEntries(*list);
    return list;
}
