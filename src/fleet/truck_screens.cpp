/*
 * Builds the truck edit screen and the truck list. Tabs owns four datasets of the screen's own
 * (programme, maintenance records, their lines, daily reports) together with the registration they
 * were last read for. It is created before EditScreen, because declaration() points grids at its
 * datasets, and is kept afterwards in tabs_. show() reads the programme, records and reports again
 * for one registration, and the programme's AfterInsert handler stamps each new row with it. A new
 * truck starts with empty tabs; entering the programme grid first posts the truck, then reads the
 * tabs for its registration.
 */
#include "truck_screens.h"

#include "columns.h"
#include "consumption_chart.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "db/dataset.h"
#include "driver_select.h"
#include "guarded.h"
#include "line_grid.h"
#include "list_screen.h"
#include "product_screens.h"
#include "screen_registry.h"
#include "truck_history.h"
#include "vehicle_choosers.h"
#include "vehicle_lists.h"

#include <QTabWidget>

namespace {

namespace c = col::camion;
namespace pg = col::camionprogram;

} // namespace

struct TFrmCamionMAJ::Tabs {
    std::unique_ptr<db::Dataset> programme;
    std::unique_ptr<db::Dataset> records;
    std::unique_ptr<db::Dataset> recordLines;
    std::unique_ptr<db::Dataset> reports;
    // The registration last passed to show(); empty while the truck is not stored.
    QString truck;

    Tabs()
    {
        TDataservice& module = *TDataservice::instance();
        programme = module.ownDataset(ds::Icamionprogram);
        records = truck_history::maintenanceRecords(module.connection());
        recordLines = truck_history::maintenanceLines(module.connection());
        reports = truck_history::dailyReports(module.connection());
        // A new programme row belongs to the truck this screen shows, whatever row the list is on.
        programme->addHandler(db::Dataset::Event::AfterInsert,
                              [this](db::Dataset& d) { d.setValue(pg::CAMION, truck); });
    }

    // Every tab read again for this registration.
    void show(const QString& registration)
    {
        truck = registration;
        // recordLines is not in this list: its parameter is a record number, not the registration.
        for (db::Dataset* ds : {programme.get(), records.get(), reports.get()})
            guarded([&] {
                // An unposted programme row is dropped rather than saved under the previous truck.
                if (ds->isEditing())
                    ds->cancel();
                ds->close();
                // Parameter 0 is :camion in each of these selects.
                ds->setParam(0, registration);
                ds->open();
            });
    }
};

DocumentDecl TFrmCamionMAJ::declaration(db::Dataset& trucks, Tabs& tabs)
{
    DocumentDecl d;
    d.className = QStringLiteral("TFrmCamionMAJ");
    d.caption = QStringLiteral("Camion/Engin");
    const QStringList states = {QStringLiteral("En activité"), QStringLiteral("En réparation"), QStringLiteral("En panne")};
    d.sections = {
        {QString(), 3,
         {textField(QStringLiteral("N°Immatriculation"), c::MATRICULE),
          textField(QStringLiteral("Marque"), c::MARQUE),
          choiceField(QStringLiteral("Etat du véhicule"), c::ETAT, states, true),
          numberField(QStringLiteral("Valeur d'Achat"), c::VALEUR),
          dateField(QStringLiteral("Date Achat"), c::DATEACHAT),
          textField(QStringLiteral("Type camion"), c::TYPECAMION),
          numberField(QStringLiteral("Charge Utile"), c::CHARGEUTILE),
          numberField(QStringLiteral("Poids à Vide"), c::POIDSVIDE),
          textField(QStringLiteral("Numéro de Chassis"), c::NUMEROCHASSIS),
          numberField(QStringLiteral("Puissance"), c::PUISSANCE),
          numberField(QStringLiteral("Puissance Fiscale"), c::PUISSANCEFISCALE),
          numberField(QStringLiteral("Index Km"), c::INDEXKILOMETRE),
          numberField(QStringLiteral("Consomm. Litre/100Km"), c::CONSOMATAIONL100),
          textField(QStringLiteral("Chauffeur habituel"), c::CHAUFFEUR),
          copiedField(QStringLiteral("Nom Chauffeur"), c::NOMCHAUFFEUR),
          choiceField(QStringLiteral("Remorque attelée"),
                      c::REMORQUE, QStringList{QString()} + storedValues(QStringLiteral("select matricule from remorque order by matricule")),
                      true),
          textField(QStringLiteral("Propriétaire"), c::PROPRIETAIRE)}},
        {QStringLiteral("Diverses Echéances"), 5,
         {dateField(QStringLiteral("Date assurance"), c::DATEASSURANCE),
          dateField(QStringLiteral("Echéance Taxe"), c::ECHEANCETAXE),
          dateField(QStringLiteral("Echéance Visite\nTechnique"), c::DATEVISITE),
          dateField(QStringLiteral("Echéance Visite\nMatériel"), c::VISITEMATERIEL),
          dateField(QStringLiteral("Echéance Carte\nd'Exploitation"), c::ECHEANCECARTE)},
         true},
    };

    DocPick type;
    type.field = c::TYPECAMION;
    type.resolve = [](const QString& typed, QWidget* parent) -> std::optional<PickedRow> {
        // An emptied type is accepted without a lookup.
        if (typed.isEmpty())
            return PickedRow{};
        return resolveTruckType(typed, parent);
    };
    type.whenLeft = true;
    type.keepsHeld = true;
    type.required = false;
    d.picks = {type, driverPick(c::CHAUFFEUR, c::NOMCHAUFFEUR)};

    DocLines programme;
    programme.dataset = tabs.programme.get();
    programme.grid.columns = {{pg::ACTIONAFAIRE, QStringLiteral("Type d'Entretien")},
                              {pg::ARTICLE, QStringLiteral("Article")},
                              {pg::LIBELLEARTICLE, QStringLiteral("Description")},
                              {pg::DUREEJOUR, QStringLiteral("Durée de Vie(Jous)")},
                              {pg::NBKM, QStringLiteral("Durée de Vie(Km)")},
                              {pg::DATEDERNIERCHANGEMENT, QStringLiteral("Date Dernier Chang.")},
                              {pg::KMDERNIERCHANGEMENT, QStringLiteral("Km Dernier Chang.")}};
    // Every programme column can be entered.
    for (const auto& column : programme.grid.columns)
        programme.grid.enterFields << column.field;
    programme.grid.keyField = pg::ACTIONAFAIRE;
    // The truck is stored before its first programme row, which names it.
    programme.grid.beforeEnter = [&trucks, &tabs] {
        if (trucks.isOpen() && trucks.isEditing())
            trucks.post();
        // If the stored registration differs from the one the tabs show (a truck just posted, or a
        // registration changed), the tabs are read again, so that new programme rows get the right
        // truck.
        const QString registration = trucks.value(c::MATRICULE).toString();
        if (registration != tabs.truck)
            tabs.show(registration);
    };
    LinePick maintenanceType;
    maintenanceType.field = pg::ACTIONAFAIRE;
    maintenanceType.resolve = [](const QString& typed, QWidget* parent) { return resolveMaintenanceType(typed, parent); };
    maintenanceType.whenEmpty = true;
    LinePick article;
    article.field = pg::ARTICLE;
    article.resolve = [](const QString& typed, QWidget* parent) { return resolveProduct(typed, parent); };
    // Picking an article copies its designation into the row's description.
    article.copy = {{col::produit_charge::DESIGNATION, pg::LIBELLEARTICLE}};
    programme.picks = {maintenanceType, article};

    namespace e = col::entretien;
    namespace ed = col::entretiendetail;
    namespace r = col::rapportjournalier;
    DocGrid records{tabs.records.get(),
                    {{e::DATELE, QStringLiteral("Date")},
                     {e::TYPENTRETIEN, QStringLiteral("Type Ent.")},
                     {e::LIBELLE, QStringLiteral("Libellé")},
                     {e::INDEXKM, QStringLiteral("Index Km")},
                     {e::LIEUOPERATION, QStringLiteral("Lieu")},
                     {e::NBHEURE, QStringLiteral("Nb H.")},
                     {e::MAINOEUVRE, QStringLiteral("Main Oeuv.")},
                     {e::MONTANT, QStringLiteral("Montant Pièc.")},
                     {e::CAUSE, QStringLiteral("Cause")},
                     {e::LIEUOPERATION, QStringLiteral("Lieu de l'Entretien")}}};
    // The record lines grid is given e::NUMERO, the record number its :numero parameter takes.
    DocGrid recordLines{tabs.recordLines.get(),
                        {{ed::ARTICLE, QStringLiteral("Article")},
                         {ed::DESIGNATION, QStringLiteral("Désignation")},
                         {ed::CAUSE, QStringLiteral("Cause")},
                         {ed::TOTAL, QStringLiteral("Montant")},
                         {ed::EMPLACEMENT, QStringLiteral("Emplacement")},
                         {ed::NUMEROSERIE, QStringLiteral("N°Série")},
                         {ed::PROCHAINENTRETIENKM, QStringLiteral("Proch.Entr Km")},
                         {ed::DATEPROCHAINENTRETIEN, QStringLiteral("Date Proc.Entr")}},
                        QString(),
                        e::NUMERO};
    DocGrid reports{tabs.reports.get(),
                    {{r::DATELE, QStringLiteral("Date")},
                     {r::NOMCHAUFFEUR, QStringLiteral("Nom Chauffeur")},
                     {r::INDEXPRECEDENT, QStringLiteral("Km Préc.")},
                     {r::INDEXKM, QStringLiteral("INDEXKM")},
                     {QString::fromLatin1(truck_history::KMPARCOURU), QStringLiteral("Km Parcouru")},
                     {r::GASOILLITRE, QStringLiteral("Gas Oil L")},
                     {QString::fromLatin1(truck_history::CONSOMMATION), QStringLiteral("Cons. %")}}};
    // A raw pointer into the dataset that Tabs owns; the chart and the screen both hold on to it
    // while the screen lives.
    db::Dataset* history = tabs.reports.get();
    d.tabs = {
        {QStringLiteral("Programme d'Entretien"), programme},
        {QStringLiteral("Divers Entretiens et Réparations"), std::nullopt, {records, recordLines}},
        {QStringLiteral("Historique de la Consommation"), std::nullopt, {reports},
         [history](DocumentForm&) { return new ConsumptionChart(*history); }},
    };
    d.prints = {{QStringLiteral("Types Engins"),
                 [](DocumentForm& form) {
                     // Does nothing when the form is not inside a TFrmCamionMAJ.
                     if (auto* screen = qobject_cast<TFrmCamionMAJ*>(form.window()))
                         screen->BtnTypesEnginsClick();
                 }, false}};
    d.rules = [](DocumentForm& form) {
        // The maintenance types offered in the programme's first column are read from
        // typeentretien, but only when tab 0 has a line grid.
        if (LineGrid* grid = form.tabLines(0))
            grid->setChoices(pg::ACTIONAFAIRE,
                             storedValues(QStringLiteral("select typeentretien from typeentretien order by typeentretien")));
    };
    return d;
}

// Delegating so that Tabs exists before the EditScreen base is built; the base initialiser uses
// *tabs, and tabs_ takes ownership only after it.
TFrmCamionMAJ::TFrmCamionMAJ(db::Dataset& trucks, QWidget* parent)
    : TFrmCamionMAJ(trucks, std::make_unique<Tabs>(), parent)
{
}

TFrmCamionMAJ::TFrmCamionMAJ(db::Dataset& trucks, std::unique_ptr<Tabs> tabs, QWidget* parent)
    : EditScreen(trucks, declaration(trucks, *tabs), parent, QStringLiteral("Valider"), QStringLiteral("Fermer")),
      tabs_(std::move(tabs))
{
    setObjectName(QStringLiteral("TFrmCamionMAJ"));
    // A stored truck shows its tabs at once; a new one once it is stored.
    tabs_->show(trucks.state() == db::Dataset::State::Insert ? QString() : trucks.value(c::MATRICULE).toString());
    resize(980, 720);
}

// Defined here, where Tabs is a complete type, as unique_ptr<Tabs> needs for its deletion.
TFrmCamionMAJ::~TFrmCamionMAJ() = default;

QString TFrmCamionMAJ::truck() const
{
    return tabs_->truck;
}

db::Dataset& TFrmCamionMAJ::programme() const
{
    return *tabs_->programme;
}

LineGrid* TFrmCamionMAJ::programmeGrid() const
{
    return form()->tabLines(0);
}

QTabWidget* TFrmCamionMAJ::tabs() const
{
    return form()->tabs();
}

void TFrmCamionMAJ::BtnTypesEnginsClick()
{
    // The truck-type picker opened modally in manage mode.
    TfrmtypecamionSelect types(this, CallingMode::Manage);
    types.exec();
}

ListScreen* createTruckList(QWidget* parent)
{
    // The module's ICAMION dataset, captured by reference by every edit screen the list opens.
    db::Dataset& trucks = TDataservice::instance()->dataset(ds::ICAMION);
    ListScreenDecl decl = vehicleListDecl(VehicleKind::Truck);
    decl.editScreen = [&trucks](QWidget* p) { return new TFrmCamionMAJ(trucks, p); };
    auto* list = new ListScreen(decl, trucks, parent);
    // Each entry pairs a caption with the key of the registered report screen it opens.
    addPrintMenu(*list, {{QStringLiteral("Etat Global des Dépenses"), QStringLiteral("EtatDepensesGlobales")},
                         {QStringLiteral("Etat des Dépenses /Camion"), QStringLiteral("EtatDepensesCamion")},
                         {QStringLiteral("Etat des Echéances"), QStringLiteral("EtatGlobalEcheances")},
                         {QStringLiteral("Etat des bons de Transport/Camion"), QStringLiteral("EtatActivitesCamion")}});
    return list;
}
