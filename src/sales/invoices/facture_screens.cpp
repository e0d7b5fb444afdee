#include "facture_screens.h"

#include "client_select.h"
#include "dataservice.h"
#include "encours_select.h"
#include "guarded.h"
#include "invoice_printing.h"
#include "line_grid.h"
#include "list_screen.h"
#include "service_screens.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QItemSelectionModel>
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

// The client's particulars are copies: shown, not typed.
DocField copied(const QString& label, const QString& field)
{
    return {label, [=](FieldBinder& b) {
                QLineEdit* edit = b.text(field);
                edit->setReadOnly(true);
                edit->setFocusPolicy(Qt::NoFocus);
                return edit;
            }};
}

DocField copiedFlag(const QString& field, const QString& caption)
{
    return {QString(), [=](FieldBinder& b) {
                QCheckBox* box = b.check(field, caption);
                box->setEnabled(false);
                return box;
            }};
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
         {numberField(QStringLiteral("Client"), QStringLiteral("CLIENT")), copied(QString(), QStringLiteral("IDENTITE")),
          copied(QStringLiteral("Adresse"), QStringLiteral("ADRESSE")), copied(QStringLiteral("Ville"), QStringLiteral("VILLE")),
          copied(QStringLiteral("C. Postal"), QStringLiteral("CPOSTAL")),
          copied(QStringLiteral("Mat. Fiscal"), QStringLiteral("MFISCAL")),
          copiedFlag(QStringLiteral("EXONORE"), QStringLiteral("Exonoré de La TVA")),
          copiedFlag(QStringLiteral("RETENUEON"), QStringLiteral("Retenue à la Source")),
          copied(QStringLiteral("Devise"), QStringLiteral("DEVISE")), block}},
    };
    DocLines docLines;
    docLines.dataset = &lines;
    docLines.grid.columns = lineColumns();
    docLines.grid.enterFields = {QStringLiteral("ARTICLE"), QStringLiteral("QUANTITE"), QStringLiteral("PRIX"),
                                 QStringLiteral("REMISE")};
    docLines.grid.keyField = QStringLiteral("ARTICLE");
    docLines.headerField = QStringLiteral("NFACTURE");
    d.lines = docLines;
    return d;
}

} // namespace

TFRMfactureMAJ::TFRMfactureMAJ(db::Dataset& invoices, QWidget* parent)
    : EditScreen(invoices, factureEditDecl(TDataservice::shared(QStringLiteral("ifacturedetail"))), parent,
                 QStringLiteral("Valider"), QStringLiteral("Fermer")),
      lines_(TDataservice::shared(QStringLiteral("ifacturedetail"))),
      client_(qobject_cast<QLineEdit*>(binder().control(QStringLiteral("CLIENT")))),
      serviceChoice_(lines_, ServiceChoice::TypedPrice::Left)
{
    serviceChoice_.setExemptions([this] { return exemptionsOf(dataset()); });
    buildLinePart(*form());
    client_->installEventFilter(this);
    resize(980, 720);
}

void TFRMfactureMAJ::buildLinePart(DocumentForm& form)
{
    // The rich-text designation of the current line, below the grid.
    lineBinder_ = new FieldBinder(lines_, this);
    designation_ = lineBinder_->richText(QStringLiteral("DESIGNATION"));
    designation_->setMaximumHeight(90);
    designation_->installEventFilter(this);
    form.addWidget(designation_);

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
    // The lines are already stored; the list's grouping flag stays as it is.
    const auto print = [this](sales::InvoiceOutput output) {
        sales::printInvoice(dataset().field(QStringLiteral("NFACTURE")).asInteger(), output, this);
    };
    form.addButton(QStringLiteral("Apperçu"), [print] { print(sales::InvoiceOutput::Preview); }, false);
    form.addButton(QStringLiteral("Imprimer"), [print] { print(sales::InvoiceOutput::Print); }, false)
        ->setToolTip(QStringLiteral("Imprimer"));
    form.addButton(QStringLiteral("Imprimer RS"), [] {}, false); // the withholding certificate comes later

    LineGrid* lineGrid = grid();
    connect(lineGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // Leaving the code for another column of the same line; a line just begun is not left.
                if (previous.isValid() && previous.column() == 0 && current.row() == previous.row()
                    && current.column() != 0 && lines_.isEditing() && !choosing_)
                    ChoisirService();
            });
    // A line's service is new to it only when its code differs from the one it was stored with.
    connect(&lines_, &db::Dataset::stateChanged, this, [this, wasEditing = false]() mutable {
        const bool editing = lines_.isEditing();
        if (editing && !wasEditing)
            guarded([this] { serviceChoice_.remember(); });
        wasEditing = editing;
    });
}

LineGrid* TFRMfactureMAJ::grid() const
{
    return form()->lineGrid();
}

QString TFRMfactureMAJ::totalText(const QString& field) const
{
    auto* edit = qobject_cast<QLineEdit*>(form()->total(field));
    return edit ? edit->text() : QString();
}

void TFRMfactureMAJ::showEvent(QShowEvent* event)
{
    if (!remembered_) {
        remembered_ = true;
        guarded([this] {
            if (dataset().isOpen() && dataset().currentRow() >= 0 && dataset().state() != db::Dataset::State::Insert)
                clientCode_ = dataset().value(QStringLiteral("CLIENT"));
        });
    }
    EditScreen::showEvent(event);
}

void TFRMfactureMAJ::ChoisirClient()
{
    db::Dataset& invoice = dataset();
    if (!invoice.isOpen() || invoice.currentRow() < 0)
        return;
    const QString typed = client_->text().trimmed();
    // Leaving the field on the client the invoice already has chooses nothing new.
    if (!clientCode_.isNull() && typed == clientCode_.toString() && !invoice.isEditing())
        return;
    const std::optional<PickedRow> client = resolveClient(typed, this);
    if (!client) {
        // The invoice keeps the client it had: no code without its particulars.
        guarded([&] {
            if (invoice.value(QStringLiteral("CLIENT")) != clientCode_) {
                if (!invoice.isEditing())
                    invoice.edit();
                invoice.setValue(QStringLiteral("CLIENT"), clientCode_);
            }
        });
        binder().load();
        return;
    }
    if (guarded([&] {
            if (!invoice.isEditing())
                invoice.edit();
            applyInvoiceClient(invoice, *client);
            rebuildAddressBlock(invoice, clientCode_);
            clientCode_ = invoice.value(QStringLiteral("CLIENT"));
        }))
        binder().load();
}

void TFRMfactureMAJ::ChoisirService()
{
    if (!lines_.isOpen() || !lines_.isEditing())
        return;
    choosing_ = true;
    ServiceChoice::Outcome outcome = ServiceChoice::Outcome::Unchanged;
    if (guarded([&] { outcome = serviceChoice_.codeLeft(TDataservice::instance()->connection()); })
        && outcome == ServiceChoice::Outcome::NeedsCatalogue) {
        TFrmserviceSelect catalogue(CallingMode::Pick, this);
        const std::optional<PickedRow> picked = catalogue.pick();
        guarded([&] {
            const std::optional<PickedService> chosen =
                picked ? findService(TDataservice::instance()->connection(), picked->code) : std::nullopt;
            if (chosen)
                serviceChoice_.picked(*chosen);
            else
                serviceChoice_.restoreCode(); // a cancelled catalogue copies nothing
        });
    }
    guarded([&] {
        if (lines_.isEditing())
            zeroEmptyLineAmounts(lines_);
    });
    choosing_ = false;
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
    guarded([&] { importEncours(lines_, selection.items()); });
    designation_->setFocus(Qt::OtherFocusReason);
}

bool TFRMfactureMAJ::eventFilter(QObject* watched, QEvent* event)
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
    // Leaving the designation stores it with its line.
    if (watched == designation_ && focusOut && lines_.isOpen() && lines_.isEditing()
        && !lines_.field(QStringLiteral("ARTICLE")).asString().trimmed().isEmpty())
        guarded([this] { lines_.post(); });
    return EditScreen::eventFilter(watched, event);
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
    decl.documentList = true;
    decl.appendNew = true;
    decl.rowNoun = QStringLiteral("facture|factures");
    decl.editScreen = [&invoices](QWidget* p) { return new TFRMfactureMAJ(invoices, p); };
    auto* list = new ListScreen(decl, invoices, parent);
    // "Visualiser" prints grouped, "Imprimer" and "Imp Facture" ungrouped, and the flag stays for
    // the edit screen's own buttons.
    const auto print = [list, &invoices](bool ungrouped, sales::InvoiceOutput output,
                                         std::optional<sales::InvoiceLayout> layout = std::nullopt) {
        if (invoices.isEmpty())
            return;
        sales::setInvoiceListUngrouped(ungrouped);
        sales::printInvoice(invoices.field(QStringLiteral("NFACTURE")).asInteger(), output, list, layout);
    };
    list->addButton(QStringLiteral("Visualiser"), [print] { print(false, sales::InvoiceOutput::Preview); });
    list->addButton(QStringLiteral("Imprimer"), [print] { print(true, sales::InvoiceOutput::Print); });
    list->addButton(QStringLiteral("Imp Facture"),
                    [print] { print(true, sales::InvoiceOutput::Preview, sales::InvoiceLayout::Service); });
    list->addButton(QStringLiteral("Imprimer Certificat"), [] {}); // the withholding certificate comes later
    return list;
}
