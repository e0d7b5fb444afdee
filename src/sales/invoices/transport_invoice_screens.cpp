/*
 * Builds the transport invoice screens. The first is the list of invoices over ifacture, with
 * boxes of print buttons. The second is TFRMfacturetransportMAJ, the edit screen whose lines over
 * ifacturedetail bill transport notes. transportInvoiceDecl describes the edit screen's sections,
 * client pick, line grid, totals and import button for ClientDocumentScreen, and notePick lets a
 * typed note number fill a line by the same rules as the import. On both screens printBoxes asks
 * its number function at each click: the edit screen stores its header first, and the list reads
 * its current row.
 */
#include "transport_invoice_screens.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "facture_rules.h"
#include "facture_screens.h"
#include "invoice_printing.h"
#include "line_grid.h"
#include "list_screen.h"
#include "transport_invoice_rules.h"
#include "transport_note_select.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace h = col::clifacture;
namespace l = col::clifacturedetail;

namespace {

using sales::InvoiceLayout;
using sales::InvoiceOutput;

// The printing buttons in titled boxes, each button named after its box and caption.
struct PrintChoice {
    QString caption;
    InvoiceLayout layout;
    InvoiceOutput output;
};
struct PrintBox {
    QString title;
    QList<PrintChoice> choices;
};

QList<PrintChoice> previewAndPrint(InvoiceLayout layout)
{
    return {{QStringLiteral("Visualiser"), layout, InvoiceOutput::Preview},
            {QStringLiteral("Imprimer"), layout, InvoiceOutput::Print}};
}

// `number` is the stored invoice to print, 0 for none.
QWidget* printBoxes(const QList<PrintBox>& boxes, const std::function<int()>& number, QWidget* parent)
{
    auto* boxRow = new QWidget;
    auto* row = new QHBoxLayout(boxRow);
    row->setContentsMargins(0, 0, 0, 0);
    for (const PrintBox& p : boxes) {
        auto* box = new QGroupBox(p.title);
        auto* buttons = new QHBoxLayout(box);
        for (const PrintChoice& c : p.choices) {
            auto* b = new QPushButton(c.caption);
            // Joining the box title and caption, for example "Imp.Groupée Imprimer", tells apart
            // buttons that share a caption.
            b->setObjectName(p.title + u' ' + c.caption);
            b->setToolTip(c.caption);
            // Without auto-default, Enter in the dialog does not press these buttons; NoFocus
            // leaves keyboard focus where it was when one is clicked.
            b->setAutoDefault(false);
            b->setFocusPolicy(Qt::NoFocus);
            // The box is the connection's context, so the connection ends with it. The number is
            // read at click time, a value of 0 or less prints nothing, and the fixed layout keeps
            // printInvoice from falling back to the company's.
            QObject::connect(b, &QPushButton::clicked, box, [c, number, parent] {
                if (const int n = number(); n > 0)
                    sales::printInvoice(n, c.output, parent, c.layout);
            });
            buttons->addWidget(b);
        }
        row->addWidget(box);
    }
    row->addStretch();
    return boxRow;
}

const QList<db::DatasetModel::Column>& listColumns()
{
    static const QList<db::DatasetModel::Column> columns = {
        {h::NFACTURE, QStringLiteral("N° Facture")}, {h::DATELE, QStringLiteral("Date")},
        {h::CLIENT, QStringLiteral("Client")},       {h::IDENTITE, QStringLiteral("Raison Sociale")},
        {h::HTAXE, QStringLiteral("Hors Taxe")},     {h::TVA, QStringLiteral("T V A")},
        {h::TIMBRE, QStringLiteral("Timbre")},       {h::TOTAL, QStringLiteral("Total TTC")},
        {h::REGLE, QStringLiteral("Reglé")},
    };
    return columns;
}

const QList<db::DatasetModel::Column>& lineColumns()
{
    static const QList<db::DatasetModel::Column> columns = {
        {l::NUMBONTRANSPORT, QStringLiteral("N°BON")},
        {l::DATEBONTRANSPORT, QStringLiteral("Date")},
        {l::ARTICLE, QStringLiteral("Service")},
        {l::LIBELLESERVICE, QStringLiteral("Désignation")},
        {l::QUANTITE, QStringLiteral("Qté")},
        {l::PRIX, QStringLiteral("Prix")},
        {l::TVA, QStringLiteral("TVA(%)")},
        {l::REMISE, QStringLiteral("Rm%")},
        {l::HTAXEBRUT, QStringLiteral("Total HT")},
        {l::TOTAL, QStringLiteral("Total TTC")},
    };
    return columns;
}

// "N°BON": the typed note, when the invoice may bill it, with its values as the import takes them.
LinePick notePick(db::Dataset& invoice)
{
    LinePick pick;
    pick.field = l::NUMBONTRANSPORT;
    // resolve never returns empty: billableNote either returns the note or throws its refusal.
    pick.resolve = [&invoice](const QString& typed, QWidget*) -> std::optional<PickedRow> {
        // The client is read at each typed number, so a client changed in the header applies to
        // the next note typed.
        return billableNote(invoice.connection(), typed, invoice.value(h::CLIENT));
    };
    pick.copy = noteLineColumns();
    // Once the columns in pick.copy are copied, billNote runs just as in importTransportNotes, so
    // typed and imported notes give the same line.
    pick.apply = [&invoice](db::Dataset& line, const PickedRow&) { billNote(line.connection(), line, invoice); };
    return pick;
}

DocumentDecl transportInvoiceDecl(db::Dataset& header, db::Dataset& lines)
{
    DocumentDecl d;
    d.className = QStringLiteral("TFRMfacturetransportMAJ");
    d.caption = QStringLiteral("Facture Transport");
    d.sections = {
        {QStringLiteral("Facture"), 3,
         {numberField(QStringLiteral("N°Facture"), h::NFACTURE), dateField(QStringLiteral("Date"), h::DATELE),
          textField(QStringLiteral("Bon de Commande "), h::BONCOMMANDE)}},
        {QStringLiteral("  Client "), 4,
         {numberField(QStringLiteral("Client"), h::CLIENT), copiedField(QString(), h::IDENTITE),
          copiedField(QStringLiteral("Adresse"), h::ADRESSE), copiedField(QStringLiteral("Ville"), h::VILLE),
          copiedField(QStringLiteral("Mat. Fiscal"), h::MFISCAL), copiedField(QStringLiteral("C. Postal"), h::CPOSTAL),
          copiedFlag(h::EXONORE, QStringLiteral("Exonoré de La TVA"))}},
        {QString(), 4, {numberField(QStringLiteral("Timbre Fiscal"), h::TIMBRE)}, false, 0,
         DocSection::Place::BelowLines},
    };
    // The client's rule of every invoice: its currency, its withholding, no stamp when exempt.
    d.picks = {clientPick([](db::Dataset& doc, const PickedRow& client, const QVariant&) {
        // Every client pick copies the particulars and the code through applyInvoiceClient; the
        // third argument goes unused.
        applyInvoiceClient(doc, client);
    })};
    DocLines docLines;
    docLines.dataset = &lines;
    docLines.title = QStringLiteral("Détails Facture");
    docLines.grid.columns = lineColumns();
    // Enter stops only on the note number and the discount, the two columns the constructor leaves
    // editable.
    docLines.grid.enterFields = {l::NUMBONTRANSPORT, l::REMISE};
    docLines.grid.keyField = l::NUMBONTRANSPORT;
    docLines.headerField = h::NFACTURE;
    docLines.buttons = true;
    docLines.picks = {notePick(header)};
    d.lines = docLines;
    d.totals = {{QStringLiteral("Total HT"), h::HTAXE},
                {QStringLiteral("Total TVA"), h::TVA},
                {QStringLiteral("TVA en Suspension"), invoice::TVASUSPENSION},
                {QStringLiteral("Total TTC"), h::TOTAL},
                {QStringLiteral("Montant Remise"), h::REMISE},
                {QStringLiteral("Retenue "), h::MTRETENUE},
                {QStringLiteral("Net à Payer"), invoice::NETAPAYER}};
    d.buttons = {{QStringLiteral("Importer Bons Transports"), [](DocumentForm& form) {
                      // The button does nothing when the form's window is not a transport invoice
                      // screen.
                      if (auto* screen = qobject_cast<TFRMfacturetransportMAJ*>(form.window()))
                          screen->BtnImporterBonsClick();
                  }}};
    return d;
}

} // namespace

// The shared ifacturedetail dataset serves both as the screen's lines and as the lines of its
// declaration.
TFRMfacturetransportMAJ::TFRMfacturetransportMAJ(db::Dataset& invoices, QWidget* parent)
    : ClientDocumentScreen(invoices, TDataservice::shared(ds::ifacturedetail),
                           transportInvoiceDecl(invoices, TDataservice::shared(ds::ifacturedetail)), std::nullopt,
                           parent)
{
    // What was billed is the note's: only the discount is typed over.
    for (QLatin1String field : {l::DATEBONTRANSPORT, l::ARTICLE, l::LIBELLESERVICE, l::QUANTITE, l::PRIX, l::TVA})
        grid()->setColumnReadOnly(field);
    // The invoice is printed as stored: what was typed in the header is saved first.
    const auto number = [this] { return storeHeader() ? dataset().field(h::NFACTURE).asInteger() : 0; };
    // A header that cannot be stored gives 0, so these buttons print nothing; otherwise the stored
    // NFACTURE is printed.
    QWidget* prints = printBoxes({{QStringLiteral("Imp.Détail"), previewAndPrint(InvoiceLayout::TransportDetail)},
                                  {QStringLiteral("Imp.Groupée"), previewAndPrint(InvoiceLayout::TransportGrouped)}},
                                 number, this);
    addWidget(prints);
    resize(1100, 760);
}

void TFRMfacturetransportMAJ::BtnImporterBonsClick()
{
    // The lines belong to a stored invoice.
    if (!storeHeader())
        return;
    // The selector receives the header's client, read once the header has been stored.
    TfrmBONTRANSPORTSelect selection(dataset().value(h::CLIENT), this);
    // Focus returns to the line grid only when importThrough reports true.
    if (importThrough(selection, [this](db::Dataset& notes) { importTransportNotes(lines(), notes, dataset()); }))
        grid()->setFocus(Qt::OtherFocusReason);
}

ListScreen* createTransportInvoiceList(QWidget* parent)
{
    db::Dataset& invoices = TDataservice::shared(ds::ifacture);
    ListScreenDecl decl;
    decl.className = QStringLiteral("Tfrmfacturetransport");
    decl.caption = QStringLiteral("Factures Clients");
    decl.title = QStringLiteral("Factures Clients");
    decl.columns = listColumns();
    decl.closeCaption = QStringLiteral("Quitter");
    // Each edit screen works over the same invoices dataset the list shows.
    decl.editScreen = [&invoices](QWidget* p) { return new TFRMfacturetransportMAJ(invoices, p); };
    ListScreen* list = createInvoiceList(decl, invoices, parent);
    // A closed dataset or no current row gives 0, so the list's buttons print nothing.
    const auto number = [&invoices] {
        return invoices.isOpen() && invoices.currentRow() >= 0 ? invoices.field(h::NFACTURE).asInteger() : 0;
    };
    QWidget* prints =
        printBoxes({{QStringLiteral("Facture Détaillée"), previewAndPrint(InvoiceLayout::TransportDetail)},
                    {QStringLiteral("Facture Groupée"), previewAndPrint(InvoiceLayout::TransportGrouped)},
                    {QStringLiteral("Fre Lieu Chargement"),
                     {{QStringLiteral("Visualiser"), InvoiceLayout::TransportLoading, InvoiceOutput::Preview}}}},
                   number, list);
    list->addBelowGrid(prints);
    return list;
}
