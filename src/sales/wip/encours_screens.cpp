/*
 * Builds the work-in-progress list and its edit dialog over the shared iencours dataset. The list
 * adds a read-only view of the current item's designation and an "Imprimer" menu of two reports,
 * each bounded by dates. TFrmEncoursMAJ binds a document form to the same dataset and filters
 * events on the service code and file number edits. Leaving either edit, or double-clicking the
 * service code, calls ChoisirService. ChoisirService runs ServiceChoice and, for an empty or
 * unknown code, the service catalogue. ServiceChoice remembers the item's code once, at the first
 * show, so the service an existing item holds is not copied again.
 */
#include "encours_screens.h"

#include "client_select.h"
#include "columns.h"
#include "data_grid.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "date_range_dialog.h"
#include "encours_report.h"
#include "guarded.h"
#include "list_screen.h"
#include "service_screens.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>

namespace {

namespace c = col::client;
namespace e = col::encoursdetail;

// The designation of the current item, as rich text, below the grid.
QTextEdit* designationView(db::Dataset& items)
{
    auto* view = new QTextEdit;
    view->setObjectName(QStringLiteral("designationView"));
    view->setReadOnly(true);
    view->setMaximumHeight(90);
    const auto show = [view, &items] {
        QString text;
        // With no open dataset or no current row, the text stays empty and the view is cleared.
        guarded([&] {
            if (items.isOpen() && items.currentRow() >= 0)
                text = items.field(e::DESIGNATION).asString();
        });
        // Qt's heuristic decides which kind of text this is, so a designation without markup is
        // shown as plain text with its line breaks.
        if (Qt::mightBeRichText(text))
            view->setHtml(text);
        else
            view->setPlainText(text);
    };
    // The view refreshes on a move, a reset and a change to the current row, so it follows
    // whatever row the list is on.
    QObject::connect(&items, &db::Dataset::currentRowChanged, view, show);
    QObject::connect(&items, &db::Dataset::wasReset, view, show);
    QObject::connect(&items, &db::Dataset::rowChanged, view, show);
    // Filled once now, for a dataset that is already positioned.
    show();
    return view;
}

void printGlobal(QWidget* parent)
{
    TFrmSelDateDuAu dates(parent);
    // Cancelling the date dialog prints nothing.
    if (dates.exec() != QDialog::Accepted)
        return;
    // The last two members are left empty here. printForClient fills them with the client's code
    // and label.
    wip::previewEncours(TDataservice::instance()->connection(), {dates.du(), dates.au(), {}, {}}, parent);
}

void printForClient(QWidget* parent)
{
    TFrmClientSelect picker(parent);
    // The client picker also shows its date range, and its du and au bound the report.
    picker.setDatesVisible(true);
    const std::optional<PickedRow> client = picker.pick();
    if (!client)
        return;
    wip::previewEncours(TDataservice::instance()->connection(),
                        {picker.du(), picker.au(), client->value(c::CLIENT).toInt(), client->label}, parent);
}

} // namespace

const QList<db::DatasetModel::Column>& encoursListColumns()
{
    // The order matters. createEncoursList colours the last column, N°Facture, by its index.
    static const QList<db::DatasetModel::Column> columns = {
        {e::NUMERO, QStringLiteral("N°")},
        {e::DATELE, QStringLiteral("Date")},
        {e::NUMERODOSSIER, QStringLiteral("N°Dossier")},
        {e::CLIENT, QStringLiteral("Client")},
        {e::NOM, QStringLiteral("Identité")},
        {e::ARTICLE, QStringLiteral("Service")},
        {e::DESIGNATION, QStringLiteral("Désignation")},
        {e::HTAXE, QStringLiteral("H Taxe")},
        {e::MTVA, QStringLiteral("M.TVA")},
        {e::MTRETENUE, QStringLiteral("Retenue")},
        {e::TOTAL, QStringLiteral("Total")},
        {e::NFACTURE, QStringLiteral("N°Facture")},
    };
    return columns;
}

namespace {

DocField wide(DocField field, int maximumHeight = 0)
{
    // The field spans both columns of its two-column section, with an optional maximum height.
    field.span = 2;
    field.maximumHeight = maximumHeight;
    return field;
}

DocField amountField(const QString& label, const QString& field)
{
    // Computed amounts are bound through display, not number like the fields the user types.
    return {label, [=](FieldBinder& b) { return b.display(field); }};
}

// The item holds no client code without its particulars; leaving the code copies them afresh.
DocPick clientPick()
{
    DocPick pick;
    pick.field = e::CLIENT;
    pick.resolve = resolveClient;
    pick.whenLeft = true;
    pick.keepsHeld = true;
    pick.leavingRecopies = true;
    // The third argument is ignored, and applyClient does the whole copy.
    pick.apply = [](db::Dataset& item, const PickedRow& client, const QVariant&) { applyClient(item, client); };
    return pick;
}

DocumentDecl encoursEditDecl()
{
    DocumentDecl d;
    d.className = QStringLiteral("TFrmEncoursMAJ");
    d.caption = QStringLiteral("Encours");
    d.sections = {
        {QString(), 2, {numberField("Numéro", e::NUMERO), dateField("Date", e::DATELE)}},
        {QStringLiteral("  Client "), 2,
         {numberField("Client", e::CLIENT), copiedField(QString(), e::NOM), copiedField("Adresse", e::ADRESSE),
          copiedField("Mat. Fiscal", e::MFISCAL), copiedFlag(e::EXONORE, "Exonoré"),
          copiedFlag(e::RETENUEON, "Retenue")}},
        {QString(), 2,
         {wide(textField("Code Service", e::ARTICLE)), wide(richTextField("Désignation", e::DESIGNATION), 110), numberField("Nombre", e::QUANTITE),
          numberField("Prix Unitaire", e::PRIX), numberField("%TVA", e::TVA), numberField("%Retenue", e::RETENUE),
          numberField("Remise (%)", e::REMISE), textField("N°Dossier", e::NUMERODOSSIER)}},
        {QString(), 2,
         {amountField("Total Brut HT", e::HTAXEBRUT), amountField("Montant Remise", e::MREMISE),
          amountField("Total Net H.Taxe", e::HTAXE), amountField("Montant TVA", e::MTVA),
          amountField("Montant TTC", e::TOTAL), amountField("Montant Retenue", e::MTRETENUE),
          amountField("Montant à Payer", "NETAPAYER")}},
    };
    d.picks = {clientPick()};
    return d;
}

} // namespace

TFrmEncoursMAJ::TFrmEncoursMAJ(db::Dataset& items, QWidget* parent)
    : EditScreen(items, encoursEditDecl(), parent, QStringLiteral("Valider"), QStringLiteral("Fermer")),
      service_(qobject_cast<QLineEdit*>(binder().control(e::ARTICLE))),
      dossier_(qobject_cast<QLineEdit*>(binder().control(e::NUMERODOSSIER))),
      serviceChoice_(items)
{
    // Both bound controls must be QLineEdits. A failed cast would leave a null pointer here.
    for (QLineEdit* edit : {service_, dossier_})
        edit->installEventFilter(this);
    resize(640, 600);
}

QLineEdit* TFrmEncoursMAJ::clientEdit() const
{
    return qobject_cast<QLineEdit*>(form()->binder().control(e::CLIENT));
}

void TFrmEncoursMAJ::showEvent(QShowEvent* event)
{
    // The code is remembered at the first show rather than at construction, once the row is in its
    // insert or edit state. Later shows keep the code from the last copy.
    if (!remembered_) {
        remembered_ = true;
        guarded([this] {
            serviceChoice_.remember();
        });
    }
    EditScreen::showEvent(event);
}

void TFrmEncoursMAJ::BtnValiderClick()
{
    db::Dataset& items = dataset();
    // "Valider" posts an item being edited and puts the same row back into edit, so the screen
    // stays open on it. On failure the form is not reloaded.
    if (!guarded([&] {
            if (items.isEditing())
                items.post();
            items.edit();
        }))
        return;
    // The reload shows in the form the values the post changed, such as nulls turned to 0 by the
    // BeforePost rule.
    binder().load();
}

void TFrmEncoursMAJ::ChoisirService()
{
    db::Dataset& items = dataset();
    // Outside editing, leaving the field chooses nothing.
    if (!items.isEditing())
        return;
    ServiceChoice::Outcome outcome = ServiceChoice::Outcome::Unchanged;
    // A failed lookup returns before any catalogue opens or the form reloads.
    if (!guarded([&] { outcome = serviceChoice_.codeLeft(TDataservice::instance()->connection()); }))
        return;
    // For an empty or unknown code the catalogue opens in pick mode. The picked row is looked up
    // again by its code, so the copy comes from the article table.
    if (outcome == ServiceChoice::Outcome::NeedsCatalogue) {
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
    // The form reloads after every lookup that succeeded, so the controls show what was copied or
    // restored.
    binder().load();
}

bool TFrmEncoursMAJ::eventFilter(QObject* watched, QEvent* event)
{
    // A focus loss counts only while the screen is visible. The event is cast to QFocusEvent only
    // after the type check has passed.
    const bool left = event->type() == QEvent::FocusOut && isVisible()
                      && [&] {
                             // A window or a pop-up taking the focus is no leaving of the field.
                             const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
                             return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
                         }();
    // A double click on the service code opens a choice, but one on the file number does not,
    // although leaving the file number does.
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick && watched != dossier_;
    // Going to "Fermer" is leaving the screen, not the field.
    if ((left || doubleClick) && !choosing_ && isVisible() && QApplication::focusWidget() != cancelButton()) {
        choosing_ = true;
        ChoisirService();
        choosing_ = false;
    }
    // The event is always passed on, so the edits still receive their focus changes and clicks.
    return EditScreen::eventFilter(watched, event);
}

ListScreen* createEncoursList(QWidget* parent)
{
    // The shared iencours instance is used, so the list, its edit screens and the designation view
    // work on one dataset.
    db::Dataset& items = TDataservice::shared(ds::iencours);
    ListScreenDecl decl;
    decl.className = QStringLiteral("TFrmencours");
    decl.caption = QStringLiteral("Travaux Encours");
    decl.title = QStringLiteral("En Cours");
    decl.dataset = ds::iencours;
    decl.table = e::table;
    decl.columns = encoursListColumns();
    decl.searches = encoursSearches();
    decl.editScreen = [&items](QWidget* p) { return new TFrmEncoursMAJ(items, p); };
    auto* list = new ListScreen(decl, items, parent);

    // The last column is N°Facture, and its header text is drawn in red.
    const int invoiceColumn = int(encoursListColumns().size()) - 1;
    list->grid()->model()->setHeaderData(invoiceColumn, Qt::Horizontal, QColor(Qt::red), Qt::ForegroundRole);
    list->addBelowGrid(designationView(items));

    // The button's own handler does nothing. The menu set below opens when it is clicked.
    QPushButton* print = list->addButton(QStringLiteral("Imprimer"), [] {}); // its menu does the work
    auto* menu = new QMenu(print);
    menu->addAction(QStringLiteral("Etat Global des Encours Non Facturés"), list,
                    [list] { guarded([list] { printGlobal(list); }); });
    menu->addAction(QStringLiteral("Etat des Encours Non Facturés/Client"), list,
                    [list] { guarded([list] { printForClient(list); }); });
    print->setMenu(menu);
    return list;
}
