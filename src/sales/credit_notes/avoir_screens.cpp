/*
 * The screens of credit notes and quotes, all driven by a SalesDocumentKind. The same list, edit
 * screen and print path serve every kind; the kind supplies the titles, datasets, print layout and
 * whether invoices can be imported. editDecl describes the header, client, lines and totals, and
 * its buttons reach the edit screen through on(). Printing stores the header first, then reads the
 * stored document back by its number. TFrmfactureselectSelect offers the client's invoices with a
 * mark column that copyInvoiceLines reads.
 */
#include "avoir_screens.h"

#include "avoir_rules.h"
#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "facture_rules.h"
#include "facture_screens.h"
#include "guarded.h"
#include "list_screen.h"
#include "teif_export.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A credit note's and a quote's tables have the columns of the credit note's.
namespace h = col::cliavoir;
namespace l = col::cliavoirdetail;

QList<db::DatasetModel::Column> listColumns(const SalesDocumentKind& kind)
{
    // The invoice list's columns up to "Total TTC": no withholding, no payment.
    QList<db::DatasetModel::Column> columns = factureListColumns().mid(0, 8);
    columns.first().title = kind.numberTitle;
    return columns;
}

// The screen's own action of a button.
std::function<void(DocumentForm&)> on(std::function<void(Tfrmfactureavoirmaj&)> click)
{
    // The form's window is cast to Tfrmfactureavoirmaj; in any other window the click does
    // nothing.
    return [click = std::move(click)](DocumentForm& form) {
        if (auto* screen = qobject_cast<Tfrmfactureavoirmaj*>(form.window()))
            click(*screen);
    };
}

DocumentDecl editDecl(const SalesDocumentKind& kind)
{
    DocumentDecl d;
    d.className = kind.editClass;
    d.caption = kind.editCaption;
    d.sections = {
        {kind.headerBox, 3, {numberField(kind.numberLabel, h::NFACTURE), dateField(QStringLiteral("Date"), h::DATELE)}},
        {QStringLiteral("  Client "), 4,
         {numberField(QStringLiteral("Client"), h::CLIENT),
          copiedField(QString(), h::IDENTITE),
          copiedField(QStringLiteral("Adresse"), h::ADRESSE),
          copiedField(QStringLiteral("Ville"), h::VILLE),
          copiedField(QStringLiteral("C. Postal"), h::CPOSTAL),
          copiedField(QStringLiteral("Mat. Fiscal"), h::MFISCAL),
          copiedFlag(h::EXONORE, QStringLiteral("Exonoré de La TVA"))}},
        {QString(), 4, {numberField(QStringLiteral("Timbre Fiscal"), h::TIMBRE)}, false, 0,
         DocSection::Place::BelowLines},
    };
    // Picking a client copies its details into the document through applyDocumentClient; the third
    // argument is not used.
    d.picks = {clientPick([](db::Dataset& document, const PickedRow& client, const QVariant&) {
        applyDocumentClient(document, client);
    })};
    DocLines lines;
    // The lines grid uses the same shared lines dataset that the constructor passes to
    // ClientDocumentScreen and ServiceChoice.
    lines.dataset = &TDataservice::shared(kind.lines);
    lines.title = kind.linesBox;
    lines.grid.columns = {
        {l::ARTICLE, QStringLiteral("Service")},
        {l::DESIGNATION, QStringLiteral("Désignation")},
        {l::QUANTITE, QStringLiteral("Qté")},
        {l::PRIX, QStringLiteral("Prix")},
        {l::TVA, QStringLiteral("TVA(%)")},
        {l::HTAXE, QStringLiteral("Total HT")},
        {l::TOTAL, QStringLiteral("Total TTC")},
    };
    lines.grid.enterFields = {l::ARTICLE, l::DESIGNATION, l::QUANTITE, l::PRIX};
    lines.grid.keyField = l::ARTICLE;
    lines.grid.quantityField = l::QUANTITE;
    lines.grid.priceField = l::PRIX;
    lines.headerField = h::NFACTURE;
    lines.buttons = true;
    d.lines = lines;
    d.totals = {{QStringLiteral("Total HT"), h::HTAXE},
                {QStringLiteral("Total TVA"), h::TVA},
                {QStringLiteral("TVA en Suspension"), invoice::TVASUSPENSION},
                {QStringLiteral("Total TTC"), h::TOTAL}};
    // The invoice import button exists only for kinds with invoiceSelection set.
    if (kind.invoiceSelection)
        d.buttons << DocButton{QStringLiteral("Selection Fre"), on(&Tfrmfactureavoirmaj::BtnSelectionFreClick)};
    d.buttons << DocButton{QStringLiteral("Visualiser"),
                           on([](Tfrmfactureavoirmaj& s) { s.print(sales::InvoiceOutput::Preview); }), false}
              << DocButton{QStringLiteral("Imprimer"),
                           on([](Tfrmfactureavoirmaj& s) { s.print(sales::InvoiceOutput::Print); }), false};
    return d;
}

} // namespace

bool printSalesDocument(const SalesDocumentKind& kind, int number, sales::InvoiceOutput output, QWidget* parent)
{
    TDataservice* data = TDataservice::instance();
    // Without a data service instance, the function returns false and shows no message.
    if (!data)
        return false;
    bool done = false;
    guarded([&] {
        // readAvoir gives nothing for a number that is not stored; the user is told to validate
        // the document first, and done stays false.
        const std::optional<sales::InvoiceData> document = sales::readAvoir(data->connection(), *kind.print, number);
        if (!document) {
            QMessageBox::warning(parent, kind.editCaption,
                                 QStringLiteral("Le document n° %1 n'est pas enregistré : "
                                                "validez-le avant de l'imprimer.").arg(number));
            return;
        }
        done = sales::outputPages(sales::avoirPages(data->connection(), *kind.print, *document), output, parent);
        // Only a failed print is reported; a failed preview shows no message. done also stays
        // false when guarded catches an error.
        if (!done && output == sales::InvoiceOutput::Print)
            QMessageBox::warning(parent, kind.editCaption,
                                 QStringLiteral("Le document n° %1 n'a pas été imprimé.").arg(number));
    });
    return done;
}

Tfrmfactureavoirmaj::Tfrmfactureavoirmaj(const SalesDocumentKind& kind, QWidget* parent)
    : ClientDocumentScreen(TDataservice::shared(kind.header), TDataservice::shared(kind.lines), editDecl(kind),
                           ServiceChoice(TDataservice::shared(kind.lines), ServiceChoice::TypedPrice::Taken,
                                         ServiceChoice::Text::ShortName),
                           parent),
      kind_(kind)
{
    resize(900, 680);
}

void Tfrmfactureavoirmaj::print(sales::InvoiceOutput output)
{
    // The header is stored first, so the number read is the stored one. If storing fails, nothing
    // is printed.
    if (storeHeader())
        printSalesDocument(kind_, dataset().field(h::NFACTURE).asInteger(), output, this);
}

void Tfrmfactureavoirmaj::BtnSelectionFreClick()
{
    // The lines belong to a stored credit note.
    if (!storeHeader())
        return;
    // The selection lists the header's client's invoices. The copy into this document's lines,
    // with its exemptions, is handed to importThrough.
    TFrmfactureselectSelect selection(dataset().value(h::CLIENT), this);
    importThrough(selection,
                  [this](db::Dataset& invoices) { copyInvoiceLines(lines(), invoices, exemptionsOf(dataset())); });
}

TFrmfactureselectSelect::TFrmfactureselectSelect(const QVariant& client, QWidget* parent)
    : MarkSelect(TDataservice::instance()->ownDataset(ds::ifacture),
                 {{col::clifacture::NFACTURE, QStringLiteral("N°Facture")},
                  {col::clifacture::DATELE, QStringLiteral("Date")},
                  {col::clifacture::HTAXE, QStringLiteral("Hors Taxe ")},
                  {col::clifacture::TVA, QStringLiteral("Montant TVA")},
                  {col::clifacture::TOTAL, QStringLiteral("Total TTC")},
                  {col::clifacture::SELECTION, QStringLiteral("Selection")}},
                 col::clifacture::SELECTION, parent)
{
    setObjectName(QStringLiteral("TFrmfactureselectSelect"));
    setWindowTitle(QStringLiteral("Factures Client"));
    connect(addButton(QStringLiteral("Fermer")), &QPushButton::clicked, this, &QDialog::reject);
    // The invoice query is set, bound to :client and opened inside guarded.
    guarded([&] {
        items().setSql(invoiceSelectionSql());
        items().setParam(QStringLiteral("client"), client);
        items().open();
    });
    resize(640, 400);
}

ListScreen* createSalesDocumentList(const SalesDocumentKind& kind, QWidget* parent)
{
    db::Dataset& documents = TDataservice::shared(kind.header);
    ListScreenDecl decl;
    decl.className = kind.listClass;
    decl.caption = kind.listCaption;
    decl.title = kind.listTitle;
    decl.dataset = kind.header;
    decl.table = kind.table;
    decl.columns = listColumns(kind);
    decl.searches = salesDocumentSearches(kind);
    decl.documentList = true;
    decl.appendNew = true;
    decl.rowNoun = kind.rowNoun;
    // kind is captured by reference, so it must outlive the list and every edit screen the list
    // opens.
    decl.editScreen = [&kind](QWidget* p) { return new Tfrmfactureavoirmaj(kind, p); };
    auto* list = new ListScreen(decl, documents, parent);
    // One button per output, "Visualiser" for Preview and "Imprimer" for Print. Each prints the
    // current row's number only when the list is open and has a current row.
    for (const auto output : {sales::InvoiceOutput::Preview, sales::InvoiceOutput::Print})
        list->addButton(output == sales::InvoiceOutput::Preview ? QStringLiteral("Visualiser") : QStringLiteral("Imprimer"),
                        [&kind, &documents, list, output] {
                            if (documents.isOpen() && documents.currentRow() >= 0)
                                printSalesDocument(kind, documents.field(h::NFACTURE).asInteger(),
                                                   output, list);
                        });
    // The kind's print layout is compared by address with the credit-note layout, so only credit
    // notes get the TEIF export.
    if (kind.print == &sales::creditNotePrint()) // a quote is no invoice
        addTeifExport(*list, sales::teif::Kind::CreditNote);
    addOldPrintEntries(*list);
    return list;
}
