/*
 * Builds the transport-note edit screen and the note list with its print menu. noteDecl lays the
 * form out as one four-column section of fields. It adds four picks resolved as their field is
 * left (truck, driver, client, service) and a vehicles line grid over the shared detail dataset,
 * tied to the note by its number. The client and service picks, and the read-only marking done by
 * the constructor, all consult billed(), so a note that carries an invoice number resolves no new
 * client or service. The list's "Imprimer" menu opens a registered report screen by key, or asks
 * for a period and runs the truck or driver report for the current note's value.
 */
#include "transport_note_screens.h"

#include "client_document_screen.h"
#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "driver_select.h"
#include "guarded.h"
#include "line_grid.h"
#include "list_report_action.h"
#include "list_screen.h"
#include "screen_registry.h"
#include "service_choice.h"
#include "service_screens.h"
#include "transport_note_reports.h"
#include "truck_select.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

namespace b = col::bontransport;
namespace v = col::bontranportdetail;

// A note counts as billed only when the dataset is open, positioned on a row, and its NFACTURE is
// not null; a closed or empty dataset counts as unbilled, so no field is read without a current
// row.
bool billed(const db::Dataset& notes)
{
    return notes.isOpen() && notes.currentRow() >= 0 && !notes.field(b::NFACTURE).isNull();
}

// Where a note keeps what it takes from its service: the code, the short name, the rate and the
// catalogue's full price; its quantity is the user's.
ServiceColumns noteServiceColumns()
{
    ServiceColumns c;
    c.article = b::CODESERVICE;
    c.designation = b::LIBELLESERVICE;
    // These two are left empty so that no column is named to ServiceChoice for them, which keeps
    // the quantity on the note as the user typed it.
    c.tvaReel.clear();
    c.quantite.clear();
    return c;
}

DocPick truckPick()
{
    DocPick pick;
    pick.field = b::MATRICULE;
    // The truck's usual driver is not copied: the note names the one who drove.
    pick.resolve = [](const QString& typed, QWidget* parent) -> std::optional<PickedRow> {
        // An emptied registration resolves to an empty row instead of a lookup, so a blank truck
        // is accepted, matching required = false below.
        if (typed.isEmpty())
            return PickedRow{};
        return resolveTruck(typed, parent);
    };
    pick.whenLeft = true;
    pick.keepsHeld = true;
    pick.required = false;
    return pick;
}

DocPick noteClientPick(db::Dataset& notes)
{
    // Starts from the common client pick, whose apply copies the client's IDENTITE into the note's
    // NOMCLIENT, and then wraps its resolver.
    DocPick pick = clientPick([](db::Dataset& note, const PickedRow& client, const QVariant&) {
        note.setValue(b::NOMCLIENT, client.value(col::client::IDENTITE));
    });
    // The original resolver is copied and captured by value; capturing pick.resolve itself would
    // refer to the local pick, which is gone once this function returns, and to the wrapper once
    // it is reassigned.
    const auto resolve = pick.resolve;
    // notes is captured by reference, so the pick must not outlive the dataset given to noteDecl;
    // on a billed note the lookup is refused with an empty result.
    pick.resolve = [&notes, resolve](const QString& typed, QWidget* parent) -> std::optional<PickedRow> {
        if (billed(notes))
            return std::nullopt;
        return resolve(typed, parent);
    };
    pick.required = false;
    return pick;
}

// A known code is taken at once, anything else (an empty field too) opens the catalogue; the
// note then receives the service as the sales documents do, in its own columns.
DocPick servicePick(db::Dataset& notes)
{
    DocPick pick;
    pick.field = b::CODESERVICE;
    pick.resolve = [&notes](const QString& typed, QWidget* parent) -> std::optional<PickedRow> {
        if (billed(notes))
            return std::nullopt;
        std::optional<PickedService> known;
        // When guarded returns false the lookup failed, and the pick yields nothing rather than
        // opening the catalogue.
        if (!guarded([&] { known = findService(TDataservice::instance()->connection(), typed); }))
            return std::nullopt;
        // A code the lookup finds becomes the picked row at once, with its article and label and
        // an empty third member.
        if (known)
            return PickedRow{known->article, known->libelle, {}};
        // Any other text, an empty one too, opens the service catalogue as a modal picker;
        // whatever it returns is the resolver's result.
        TFrmserviceSelect catalogue(CallingMode::Pick, parent);
        return catalogue.pick();
    };
    pick.whenLeft = true;
    pick.keepsHeld = true;
    pick.required = false;
    // apply looks the service up again by the picked code, because the picked row carries only the
    // code and the label, not the service itself that ServiceChoice needs; an unknown code leaves
    // the note unchanged.
    pick.apply = [](db::Dataset& note, const PickedRow& row, const QVariant&) {
        const std::optional<PickedService> service = findService(TDataservice::instance()->connection(), row.code);
        if (!service)
            return;
        ServiceChoice choice(note, ServiceChoice::TypedPrice::Taken, ServiceChoice::Text::ShortName,
                             noteServiceColumns());
        choice.setExemptions([] { return Exemptions{}; }); // the invoice applies the client's
        choice.picked(*service);
    };
    return pick;
}

DocField driverName()
{
    // An unlabelled field holding the driver's name, two columns wide, so that it sits after the
    // Chauffeur code with room for the name.
    DocField name = copiedField(QString(), b::NOMCHAUFFEUR);
    name.span = 2;
    return name;
}

DocumentDecl noteDecl(db::Dataset& notes)
{
    DocumentDecl d;
    d.className = QStringLiteral("TFrmbontransportMAJ");
    d.caption = QStringLiteral("Bon de Transport");
    // The choices for NATURENUMERO, which tell what kind of number the N° field beside it holds.
    const QStringList kinds = {QStringLiteral("N°Dossier"), QStringLiteral("N°Remorque"), QStringLiteral("N°Camion"),
                               QStringLiteral("N°Commande")};
    d.sections = {
        {QString(), 4,
         {shownField(QStringLiteral("N°Bon"), b::NUMERO),
          textField(QStringLiteral("N°Manuel/N°Client"), b::NUMEROCARNET),
          dateField(QStringLiteral("Date"), b::DATELE),
          shownField(QStringLiteral("N°Facture"), b::NFACTURE),
          textField(QStringLiteral("Camion"), b::MATRICULE),
          textField(QStringLiteral("Chauffeur"), b::CHAUFFEUR),
          driverName(),
          numberField(QStringLiteral("Client"), b::CLIENT),
          textField(QStringLiteral("Nom/Raison"), b::NOMCLIENT),
          textField(QStringLiteral("Service"), b::CODESERVICE),
          textField(QStringLiteral("Libellé"), b::LIBELLESERVICE),
          textField(QStringLiteral("Départ du"), b::DEPART),
          dateField(QStringLiteral("Date\nChargement"), b::DATECHARGEMENT),
          textField(QStringLiteral("Arrivée Au"), b::ARRIVEE),
          dateField(QStringLiteral("Date\ndéchargement"), b::DATEDECHARGEMENT),
          numberField(QStringLiteral("Quantité"), b::QUANTITE),
          textField(QStringLiteral("Unité"), b::UNITE),
          numberField(QStringLiteral("%Rm"), b::REMISE),
          numberField(QStringLiteral("%TVA"), b::TVA),
          numberField(QStringLiteral("Prix Unitaire"), b::PRIX),
          numberField(QStringLiteral("Nb Colis"), b::NBCOLIS),
          numberField(QStringLiteral("Palettes Livrées"), b::NBPALETTELIVREE),
          numberField(QStringLiteral("Palettes Retournées"), b::NBPALETTERETOUR),
          choiceField(QStringLiteral("Type Numéro"), b::NATURENUMERO, kinds),
          textField(QStringLiteral("N°"), b::NUMERODOSSIER),
          numberField(QStringLiteral("Prime Transpalette"), b::PRIMETRANSPALETTE),
          textField(QStringLiteral("Ordre de Mission"), b::ORDREDEMISSION),
          numberField(QStringLiteral("Indice Km Départ"), b::KILOMETRE),
          numberField(QStringLiteral("Indice Km Arrivée"), b::KILOMETRE1)}},
    };
    // driverPick fills NOMCHAUFFEUR from the code typed in CHAUFFEUR; the client and service picks
    // get notes so they can check billed() on this note.
    d.picks = {truckPick(), driverPick(b::CHAUFFEUR, b::NOMCHAUFFEUR), noteClientPick(notes), servicePick(notes)};

    DocLines vehicles;
    // The vehicle lines are read through the shared detail dataset and linked to the note through
    // its NUMERO; they are entered by make and chassis number.
    vehicles.dataset = &TDataservice::shared(ds::ibontransportdetail);
    vehicles.grid.columns = {{v::MARQUE, QStringLiteral("Marque")}, {v::NUMEROCHASSIS, QStringLiteral("N°Chassis")}};
    vehicles.grid.enterFields = {v::MARQUE, v::NUMEROCHASSIS};
    vehicles.grid.keyField = v::MARQUE;
    vehicles.headerField = b::NUMERO;
    vehicles.title = QStringLiteral("Véhicules");
    vehicles.buttons = true;
    d.lines = vehicles;
    return d;
}

// What an invoice line copied from the note, and the service that would copy it again.
const QStringList& billedFields()
{
    // Built once, on the first call; the constructor makes each of these controls read-only when
    // the note is invoiced.
    static const QStringList fields = {b::CLIENT, b::QUANTITE, b::PRIX, b::TVA, b::REMISE, b::CODESERVICE};
    return fields;
}

// The period asked, for the truck or the driver given.
void runForOne(const reports::ListReportDecl& decl, const QString& option, const QString& code, QWidget* parent)
{
    // The period is asked inside runListReport's callback. When a period is given, the trimmed
    // code is added to its values under option ("camion" or "chauffeur"); a cancelled dialog
    // passes the empty optional through unchanged.
    runListReport(decl, parent, [&decl, option, code](QWidget* p) {
        std::optional<reports::ListReportArgs> args = askListReportDates(decl, p);
        if (args)
            args->values.insert(option, code.trimmed());
        return args;
    });
}

// The current note's truck or driver; nothing on an empty list.
QString currentValue(const db::Dataset& notes, const QString& field)
{
    // Stays empty when the dataset is closed, has no current row, or guarded catches a failure;
    // the report then runs with an empty code.
    QString value;
    guarded([&] {
        if (notes.isOpen() && notes.currentRow() >= 0)
            value = notes.value(field).toString();
    });
    return value;
}

} // namespace

// noteDecl gets the same notes dataset, so the picks' billed() checks look at the row this screen
// edits.
TFrmbontransportMAJ::TFrmbontransportMAJ(db::Dataset& notes, QWidget* parent)
    : EditScreen(notes, noteDecl(notes), parent, QStringLiteral("Valider"), QStringLiteral("Fermer"))
{
    setObjectName(QStringLiteral("TFrmbontransportMAJ"));
    // The read-only state is set once, from the row that is current when the screen opens.
    if (invoiced())
        for (const QString& field : billedFields())
            if (auto* edit = qobject_cast<QLineEdit*>(binder().control(field)))
                edit->setReadOnly(true);
    resize(1000, 620);
}

LineGrid* TFrmbontransportMAJ::vehicles() const
{
    // The note's one line grid, which holds the vehicles.
    return form()->lineGrid();
}

bool TFrmbontransportMAJ::invoiced() const
{
    return billed(dataset());
}

void runTruckNotesReport(const QString& registration, QWidget* parent)
{
    runForOne(fleet::truckNotesReport(), QStringLiteral("camion"), registration, parent);
}

void runDriverNotesReport(const QString& driver, QWidget* parent)
{
    runForOne(fleet::driverNotesReport(), QStringLiteral("chauffeur"), driver, parent);
}

ListScreen* createTransportNoteList(QWidget* parent)
{
    // The list and each edit screen it opens all work over this one shared ITRANSPORT dataset.
    db::Dataset& notes = TDataservice::shared(ds::ITRANSPORT);
    ListScreenDecl d;
    d.className = QStringLiteral("TFrmbontransport");
    d.caption = QStringLiteral("Bons de Transport");
    d.title = QStringLiteral("Bons de Transport");
    d.dataset = ds::ITRANSPORT;
    d.table = b::table;
    d.columns = {{b::NUMERO, QStringLiteral("N°")},
                 {b::NUMEROCARNET, QStringLiteral("N°Manuel")},
                 {b::DATELE, QStringLiteral("Date")},
                 {b::NOMCHAUFFEUR, QStringLiteral("Chauffeur")},
                 {b::MATRICULE, QStringLiteral("N°Immatriculation")},
                 {b::CLIENT, QStringLiteral("Client")},
                 {b::NOMCLIENT, QStringLiteral("Nom Client")},
                 {b::LIBELLESERVICE, QStringLiteral("Libellé Service")},
                 {b::QUANTITE, QStringLiteral("Qté")},
                 {b::PRIX, QStringLiteral("Prix")}};
    // Only the last column of each order is descending.
    d.searches = {{QStringLiteral("N°Immatriculation"), QStringLiteral("Matricule"), QStringLiteral("matricule,datele DESC")},
                  {QStringLiteral("N°"), QStringLiteral("Numero"), QStringLiteral("Numero DESC")},
                  {QStringLiteral("N°Manuel"), QStringLiteral("Numerocarnet"), QStringLiteral("Numerocarnet DESC")},
                  {QStringLiteral("Date"), QStringLiteral("Datele"), QStringLiteral("Datele,Matricule DESC")},
                  {QStringLiteral("Client"), QStringLiteral("client"), QStringLiteral("Client,Datele DESC")},
                  {QStringLiteral("Libellé Service"), QStringLiteral("Libelleservice"), QStringLiteral("Libelleservice DESC")},
                  {QStringLiteral("Chauffeur"), QStringLiteral("NOMChauffeur"), QStringLiteral("NOMChauffeur DESC")}};
    d.documentList = true;
    d.rowNoun = QStringLiteral("bon");
    // NUMERO identifies the row to return to when the list is read again.
    d.rereadKey = b::NUMERO;
    // Each edit opens a new note screen over the shared notes dataset, captured by reference, so
    // the dataset must outlive the list.
    d.editScreen = [&notes](QWidget* p) { return new TFrmbontransportMAJ(notes, p); };
    auto* list = new ListScreen(d, notes, parent);

    // A plain click does nothing: the menu comes with the right button.
    QPushButton* print = list->addButton(QStringLiteral("Imprimer"), [] {});
    print->setToolTip(QStringLiteral("Cliquer par le Bouton Droit pour Afficher le Menu"));
    // With a custom context-menu policy the button emits customContextMenuRequested on a right
    // click; the handler maps the click point to global coordinates for popup.
    print->setContextMenuPolicy(Qt::CustomContextMenu);
    // Parented to the button, so the menu is deleted with it.
    auto* menu = new QMenu(print);
    menu->setObjectName(QStringLiteral("MenuImprimer"));
    QObject::connect(print, &QWidget::customContextMenuRequested, menu,
                     [menu, print](const QPoint& at) { menu->popup(print->mapToGlobal(at)); });
    // Each action's object name is its caption; connecting with list as context stops the action
    // from running once the list is destroyed.
    const auto entry = [&](const QString& caption, std::function<void()> run) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(caption);
        QObject::connect(a, &QAction::triggered, list, std::move(run));
    };
    // Gives back a closure that opens the screen registered under key, with the list as parent;
    // key is a string literal, so it remains valid for the closure's whole life.
    const auto report = [list](const char* key) { return [list, key] { createScreen(QString::fromLatin1(key), list); }; };
    entry(QStringLiteral("Etat Global des Bons de Transport"), report("EtatBonsTransport"));
    entry(QStringLiteral("Etat des Bons de Transport/Client"), report("EtatBonsTransportClient"));
    entry(QStringLiteral("Etat des Global des  Bons de Transport non Facturés"), report("EtatBonsTransportNonFactures"));
    entry(QStringLiteral("Etat  des  Bons de Transport non Facturés/Client"), report("EtatBonsTransportClientNonFactures"));
    // The current note's MATRICULE is read at click time, not when the menu is built, so the
    // report follows the row the list is on then.
    entry(QStringLiteral("Etat des Bons de Transport Par Camion"),
          [list] { runTruckNotesReport(currentValue(list->dataset(), b::MATRICULE), list); });
    entry(QStringLiteral("Etat des Bons de Transport Par Chauffeur"),
          [list] { runDriverNotesReport(currentValue(list->dataset(), b::CHAUFFEUR), list); });
    return list;
}
