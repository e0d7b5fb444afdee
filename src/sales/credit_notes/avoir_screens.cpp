#include "avoir_screens.h"

#include "avoir_rules.h"
#include "dataservice.h"
#include "facture_screens.h"
#include "guarded.h"
#include "list_screen.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

QList<db::DatasetModel::Column> listColumns(const SalesDocumentKind& kind)
{
    // The invoice list's columns up to "Total TTC": no withholding, no payment.
    QList<db::DatasetModel::Column> columns = factureListColumns().mid(0, 8);
    columns.first().title = kind.numberTitle;
    return columns;
}

DocumentDecl editDecl(const SalesDocumentKind& kind)
{
    DocumentDecl d;
    d.className = kind.editClass;
    d.caption = kind.editCaption;
    d.sections = {
        {kind.headerBox, 3,
         {numberField(kind.numberLabel, QStringLiteral("NFACTURE")), dateField(QStringLiteral("Date"), QStringLiteral("DATELE"))}},
        {QStringLiteral("  Client "), 4,
         {numberField(QStringLiteral("Client"), QStringLiteral("CLIENT")),
          copiedField(QString(), QStringLiteral("IDENTITE")),
          copiedField(QStringLiteral("Adresse"), QStringLiteral("ADRESSE")),
          copiedField(QStringLiteral("Ville"), QStringLiteral("VILLE")),
          copiedField(QStringLiteral("C. Postal"), QStringLiteral("CPOSTAL")),
          copiedField(QStringLiteral("Mat. Fiscal"), QStringLiteral("MFISCAL")),
          copiedFlag(QStringLiteral("EXONORE"), QStringLiteral("Exonoré de La TVA"))}},
    };
    DocLines lines;
    lines.dataset = &TDataservice::shared(kind.lines);
    lines.title = kind.linesBox;
    lines.grid.columns = {
        {QStringLiteral("ARTICLE"), QStringLiteral("Service")},
        {QStringLiteral("DESIGNATION"), QStringLiteral("Désignation")},
        {QStringLiteral("QUANTITE"), QStringLiteral("Qté")},
        {QStringLiteral("PRIX"), QStringLiteral("Prix")},
        {QStringLiteral("TVA"), QStringLiteral("TVA(%)")},
        {QStringLiteral("HTAXEBRUT"), QStringLiteral("Total HT")},
        {QStringLiteral("TOTAL"), QStringLiteral("Total TTC")},
    };
    lines.grid.enterFields = {QStringLiteral("ARTICLE"), QStringLiteral("DESIGNATION"), QStringLiteral("QUANTITE"),
                              QStringLiteral("PRIX")};
    lines.grid.keyField = QStringLiteral("ARTICLE");
    lines.headerField = QStringLiteral("NFACTURE");
    lines.buttons = true;
    d.lines = lines;
    return d;
}

void takeClient(db::Dataset& document, const PickedRow& client, const QVariant&)
{
    applyDocumentClient(document, client);
}


} // namespace

bool printSalesDocument(const SalesDocumentKind& kind, int number, sales::InvoiceOutput output, QWidget* parent)
{
    TDataservice* data = TDataservice::instance();
    if (!data)
        return false;
    bool done = false;
    guarded([&] {
        const std::optional<sales::InvoiceData> document = sales::readAvoir(data->connection(), *kind.print, number);
        if (!document) {
            QMessageBox::warning(parent, kind.editCaption,
                                 QStringLiteral("Le document n° %1 n'est pas enregistré : "
                                                "validez-le avant de l'imprimer.").arg(number));
            return;
        }
        done = sales::outputPages(sales::avoirPages(data->connection(), *kind.print, *document), output, parent);
        if (!done && output == sales::InvoiceOutput::Print)
            QMessageBox::warning(parent, kind.editCaption,
                                 QStringLiteral("Le document n° %1 n'a pas été imprimé.").arg(number));
    });
    return done;
}

Tfrmfactureavoirmaj::Tfrmfactureavoirmaj(const SalesDocumentKind& kind, QWidget* parent)
    : ClientDocumentScreen(TDataservice::shared(kind.header), TDataservice::shared(kind.lines), editDecl(kind), takeClient,
                           ServiceChoice(TDataservice::shared(kind.lines), ServiceChoice::TypedPrice::Taken,
                                         ServiceChoice::Text::ShortName),
                           parent),
      kind_(kind)
{
    DocumentForm& f = *form();
    const int stamp = f.addSection(QString(), 4);
    f.addField(stamp, QStringLiteral("Timbre Fiscal"), binder().number(QStringLiteral("TIMBRE")));
    f.addTotals(QStringLiteral("Totaux"), {{QStringLiteral("Total HT"), QStringLiteral("HTAXE")},
                                           {QStringLiteral("Total TVA"), QStringLiteral("TVA")},
                                           {QStringLiteral("TVA en Suspension"), QStringLiteral("TVAREEL")},
                                           {QStringLiteral("Total TTC"), QStringLiteral("TOTAL")}});
    if (kind.invoiceSelection)
        f.addButton(QStringLiteral("Selection Fre"), [this] { BtnSelectionFreClick(); });
    f.addButton(QStringLiteral("Visualiser"), [this] { print(sales::InvoiceOutput::Preview); }, false);
    f.addButton(QStringLiteral("Imprimer"), [this] { print(sales::InvoiceOutput::Print); }, false);
    resize(900, 680);
}

void Tfrmfactureavoirmaj::print(sales::InvoiceOutput output)
{
    db::Dataset& document = dataset();
    if (!document.isOpen() || document.currentRow() < 0)
        return;
    if (document.isEditing() && !guarded([&] { document.post(); }))
        return;
    printSalesDocument(kind_, document.field(QStringLiteral("NFACTURE")).asInteger(), output, this);
}

void Tfrmfactureavoirmaj::BtnSelectionFreClick()
{
    db::Dataset& document = dataset();
    if (!document.isOpen() || document.currentRow() < 0)
        return;
    // The lines belong to a stored credit note.
    if (document.isEditing() && !guarded([&] { document.post(); }))
        return;
    TFrmfactureselectSelect selection(document.value(QStringLiteral("CLIENT")), this);
    if (selection.exec() != QDialog::Accepted)
        return;
    guarded([&] { copyInvoiceLines(lines(), selection.items(), exemptionsOf(document)); });
}

TFrmfactureselectSelect::TFrmfactureselectSelect(const QVariant& client, QWidget* parent)
    : MarkSelect(TDataservice::instance()->ownDataset(QStringLiteral("ifacture")),
                 {{QStringLiteral("NFACTURE"), QStringLiteral("N°Facture")},
                  {QStringLiteral("DATELE"), QStringLiteral("Date")},
                  {QStringLiteral("HTAXE"), QStringLiteral("Hors Taxe ")},
                  {QStringLiteral("TVA"), QStringLiteral("Montant TVA")},
                  {QStringLiteral("TOTAL"), QStringLiteral("Total TTC")},
                  {QStringLiteral("SELECTION"), QStringLiteral("Selection")}},
                 QStringLiteral("SELECTION"), parent)
{
    setObjectName(QStringLiteral("TFrmfactureselectSelect"));
    setWindowTitle(QStringLiteral("Factures Client"));
    connect(addButton(QStringLiteral("Fermer")), &QPushButton::clicked, this, &QDialog::reject);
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
    decl.editScreen = [&kind](QWidget* p) { return new Tfrmfactureavoirmaj(kind, p); };
    auto* list = new ListScreen(decl, documents, parent);
    for (const auto output : {sales::InvoiceOutput::Preview, sales::InvoiceOutput::Print})
        list->addButton(output == sales::InvoiceOutput::Preview ? QStringLiteral("Visualiser") : QStringLiteral("Imprimer"),
                        [&kind, &documents, list, output] {
                            if (documents.isOpen() && documents.currentRow() >= 0)
                                printSalesDocument(kind, documents.field(QStringLiteral("NFACTURE")).asInteger(),
                                                   output, list);
                        });
    addOldPrintEntries(*list);
    return list;
}
