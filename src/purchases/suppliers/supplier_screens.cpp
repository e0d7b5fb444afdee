/*
 * Builds the supplier screens and the supplier reports they launch. createSupplierList assembles a
 * ListScreen over the ifournis dataset from a declaration of columns and searches, gives it a
 * factory for TFrmfournisMAJ edit screens on that same dataset, and adds an "Imprimer" button
 * whose menu runs each report. Each report function first asks for its parameters in a modal
 * dialog or the supplier picker and returns quietly on cancel. It then builds pages from the data
 * service's connection inside guarded and previews them.
 */
#include "supplier_screens.h"

#include "calendar_button.h"
#include "columns.h"
#include "data_grid.h"
#include "dataset_names.h"
#include "db/field.h"
#include "dataservice.h"
#include "date_range_dialog.h"
#include "guarded.h"
#include "list_screen.h"
#include "preview_dialog.h"
#include "supplier_due_reports.h"
#include "supplier_reports.h"
#include "supplier_select.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace f = col::fournis;

const QList<SearchEntry>& supplierSearches()
{
    // Built once on the first call and shared by every caller; each entry gives the label shown,
    // the column searched and an ORDER BY clause, e.g. "Identité" searches Identite and sorts by
    // identite DESC.
    static const QList<SearchEntry> entries = {
        {QStringLiteral("Code"), QStringLiteral("fournis"), QStringLiteral("fournis DESC")},
        {QStringLiteral("Identité"), QStringLiteral("Identite"), QStringLiteral("identite DESC")},
        {QStringLiteral("Téléphone"), QStringLiteral("Telephone"), QStringLiteral("Telephone DESC")},
        {QStringLiteral("Fax"), QStringLiteral("TeleFax"), QStringLiteral("TeleFax DESC")},
    };
    return entries;
}

TFrmfournisMAJ::TFrmfournisMAJ(db::Dataset& suppliers, QWidget* parent)
    : EditScreen(suppliers, QStringLiteral("Fournisseur"), parent, QStringLiteral("Valider"), QStringLiteral("Fermer"))
{
    setObjectName(QStringLiteral("TFrmfournisMAJ"));
    FieldBinder& b = binder();
    // Adds one text field bound to a column; letters are upper-cased unless AsTyped is passed, as
    // the contact, e-mail and banking fields do.
    const auto text = [&](const char* label, QLatin1String field, FieldBinder::Case letters = FieldBinder::Case::Upper) {
        addField(QString::fromUtf8(label), b.text(field, letters));
    };
    addField(QStringLiteral("Code"), b.number(f::FOURNIS));
    // A supplier posted without code is refused under the caption the user sees.
    if (db::Field* code = suppliers.findField(f::FOURNIS))
        code->setDisplayLabel(QStringLiteral("Code"));
    text("Raison Sociale", f::IDENTITE);
    // Raison Sociale is the one field this screen marks as required; the binder is told by column,
    // not by editor.
    b.require(f::IDENTITE);
    text("Adresse", f::ADRESSE);
    text("Code Postal", f::CPOSTAL);
    text("Ville", f::VILLE);
    text("Pays", f::PAYS);
    text("Téléphone", f::TELEPHONE);
    text("Fax", f::TELEFAX);

    // Today's date when entered; a click copies the day into DATEREPORT.
    calendarButton_ = new CalendarButton;
    // The button is not bound to a column: its picked signal goes through calendarPicked, which
    // writes the dataset directly.
    connect(calendarButton_, &CalendarButton::picked, this, &TFrmfournisMAJ::calendarPicked);
    addField(QString(), calendarButton_);

    text("Personne à Contacter", f::CONTACTER, FieldBinder::Case::AsTyped);
    text("e-mail", f::EMAIL, FieldBinder::Case::AsTyped);
    text("Matricule Fiscal", f::MFISCAL, FieldBinder::Case::AsTyped);
    text("Activité", f::ACTIVITE, FieldBinder::Case::AsTyped);
    text("Mode de Paiement", f::MPAIEMENT, FieldBinder::Case::AsTyped);
    text("Banque", f::BANQUE, FieldBinder::Case::AsTyped);
    text("Agence", f::AGENCE, FieldBinder::Case::AsTyped);
    text("RIB", f::RIB, FieldBinder::Case::AsTyped);
    addField(QStringLiteral("Solde Initial"), b.number(f::REPORT));
    addField(QStringLiteral("Date Report"), b.date(f::DATEREPORT));
    resize(540, 720);
}

void TFrmfournisMAJ::calendarPicked(const QDate& date)
{
    // binder().load() refreshes every bound editor from the row, which is what makes the picked
    // day appear in Date Report; when the write is refused nothing is reloaded.
    if (writeDateWhileEditing(dataset(), f::DATEREPORT, date))
        binder().load();
}

namespace {

// Every report in this file reaches the preview dialog through here.
void previewPages(const reports::PageModel& pages, QWidget* parent)
{
    reports::previewReport(pages, parent);
}

// Asks for a single date, with the second date edit hidden and the soldeNul choice shown, and
// passes both to supplierBalancesPages; cancel returns before any query.
void balancesReport(QWidget* parent)
{
    TFrmSelDateDuAu dates(parent);
    dates.setSecondDateVisible(false);
    dates.setSoldeNulVisible(true);
    if (dates.exec() != QDialog::Accepted)
        return;
    guarded([&] {
        previewPages(purchases::supplierBalancesPages(TDataservice::instance()->connection(),
                                                      {dates.du(), dates.soldeNul()}),
                     parent);
    });
}

void statementReport(QWidget* parent)
{
    // The picker's period is made visible so one dialog yields both the supplier and the dates; an
    // empty optional means no supplier was chosen.
    TFrmFrsSelect picker(parent);
    picker.setDatesVisible(true);
    const std::optional<PickedRow> supplier = picker.pick();
    if (!supplier)
        return;
    guarded([&] {
        purchases::StatementQuery q{supplier->code.toInt(), supplier->label, picker.du(), picker.au()};
        previewPages(purchases::supplierStatementPages(TDataservice::instance()->connection(), q), parent);
    });
}

} // namespace

void supplierDueReport(QWidget* parent)
{
    // Unlike balancesReport, both dates stay visible and the soldeNul choice is hidden.
    TFrmSelDateDuAu dates(parent);
    dates.setSoldeNulVisible(false);
    if (dates.exec() != QDialog::Accepted)
        return;
    guarded([&] {
        // Supplier code 0 and an empty label fill the places where oneSupplierDueReport puts the
        // picked supplier, so both reports share supplierDuePages.
        const purchases::DueQuery q{dates.du(), dates.au(), 0, {}};
        previewPages(purchases::supplierDuePages(TDataservice::instance()->connection(), q), parent);
    });
}

void oneSupplierDueReport(QWidget* parent)
{
    TFrmFrsSelect picker(parent);
    picker.setDatesVisible(true);
    const std::optional<PickedRow> supplier = picker.pick();
    if (!supplier)
        return;
    guarded([&] {
        // Same flow as statementReport, but DueQuery takes the period first and then the
        // supplier's code and label.
        purchases::DueQuery q{picker.du(), picker.au(), supplier->code.toInt(), supplier->label};
        previewPages(purchases::supplierDuePages(TDataservice::instance()->connection(), q), parent);
    });
}

ListScreen* createSupplierList(QWidget* parent)
{
    // The list and every edit screen it opens work on this one ifournis dataset held by
    // TDataservice.
    db::Dataset& suppliers = TDataservice::instance()->dataset(ds::ifournis);
    ListScreenDecl decl;
    decl.className = QStringLiteral("TFrmFournis");
    decl.caption = QStringLiteral("Fournisseurs");
    decl.title = QStringLiteral("Fournisseurs");
    decl.dataset = ds::ifournis;
    decl.table = f::table;
    decl.columns = {{f::FOURNIS, QStringLiteral("Code")},
                    {f::IDENTITE, QStringLiteral("Identité")},
                    {f::ADRESSE, QStringLiteral("Adresse")},
                    {f::TELEPHONE, QStringLiteral("Téléphone")},
                    {f::TELEFAX, QStringLiteral("Fax")}};
    decl.searches = supplierSearches();
    decl.defaultSearch = QStringLiteral("Identité"); // users look their suppliers up by name
    decl.rowNoun = QStringLiteral("fournisseur");
    // Each call builds a fresh edit screen on that dataset.
    decl.editScreen = [&suppliers](QWidget* p) { return new TFrmfournisMAJ(suppliers, p); };
    auto* list = new ListScreen(decl, suppliers, parent);

    auto* menu = new QMenu(list);
    QPushButton* print = nullptr;
    // The button gets an empty handler; its real action is the popup connected next, which opens
    // the menu just under the button's bottom-left corner.
    print = list->addButton(QStringLiteral("Imprimer"), [] {});
    QObject::connect(print, &QPushButton::clicked, menu, [menu, print] { menu->popup(print->mapToGlobal(QPoint(0, print->height()))); });
    menu->setObjectName(QStringLiteral("MenuRapports"));
    // Adds a menu entry named after its caption; using list as the connection context ties each
    // handler to the list's lifetime.
    const auto report = [&](const QString& text, std::function<void()> run) {
        QAction* a = menu->addAction(text);
        a->setObjectName(text);
        QObject::connect(a, &QAction::triggered, list, run);
    };
    // The supplier list report asks for nothing, so it goes straight to guarded pages with the
    // list as parent.
    report(QStringLiteral("Liste des Fournisseurs"), [list] {
        guarded([list] { previewPages(purchases::supplierListPages(TDataservice::instance()->connection()), list); });
    });
    report(QStringLiteral("Soldes Fournisseurs"), [list] { balancesReport(list); });
    report(QStringLiteral("Relevé de Compte Fournisseur"), [list] { statementReport(list); });
    report(QStringLiteral("Echéances Fournisseurs"), [list] { supplierDueReport(list); });
    report(QStringLiteral("Echéances d'Un Fournisseur"), [list] { oneSupplierDueReport(list); });
    return list;
}
