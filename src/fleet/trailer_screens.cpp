/*
 * Builds the trailer edit screen from a DocumentDecl and the trailer list from the shared vehicle
 * list declaration. The list gives each edit screen the same IREMORQUE dataset. It also adds an
 * Imprimer button that opens the trailer due-date report by name through createScreen.
 */
#include "trailer_screens.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "edit_screen.h"
#include "screen_registry.h"
#include "vehicle_lists.h"

namespace {
namespace r = col::remorque;
} // namespace

EditScreen* createTrailerEdit(db::Dataset& trailers, QWidget* parent)
{
    DocumentDecl d;
    d.className = QStringLiteral("TfrmremorqueMAJ");
    d.caption = QStringLiteral("Remorques");
    // The vehicle state is chosen from these three fixed labels.
    const QStringList states = {QStringLiteral("En activité"), QStringLiteral("En réparation"), QStringLiteral("En panne")};
    // A two-column section holds the vehicle's identity and values; a four-column section holds
    // the four due dates.
    d.sections = {
        {QString(), 2,
         {textField(QStringLiteral("N°Immatriculation"), r::MATRICULE),
          textField(QStringLiteral("Marque"), r::MARQUE),
          choiceField(QStringLiteral("Etat du véhicule"), r::ETAT, states, true),
          numberField(QStringLiteral("Valeur d'Achat"), r::VALEUR),
          dateField(QStringLiteral("Date Achat"), r::DATEACHAT),
          numberField(QStringLiteral("Charge Utile"), r::CHARGEUTILE),
          numberField(QStringLiteral("Poids à Vide"), r::POIDSVIDE),
          textField(QStringLiteral("Numéro de Chassis"), r::NUMEROCHASSIS)}},
        {QStringLiteral("Diverses Echéances"), 4,
         {dateField(QStringLiteral("Date assurance"), r::DATEASSURANCE),
          dateField(QStringLiteral("Echéance Taxe"), r::ECHEANCETAXE),
          dateField(QStringLiteral("Echéance Visite\nTechnique"), r::DATEVISITE),
          dateField(QStringLiteral("Echéance Visite\nMatériel"), r::VISITEMATERIEL)},
         true},
    };
    auto* s = new EditScreen(trailers, d, parent, QStringLiteral("Valider"), QStringLiteral("Fermer"));
    s->setObjectName(d.className);
    s->resize(720, 360);
    return s;
}

ListScreen* createTrailerList(QWidget* parent)
{
    db::Dataset& trailers = TDataservice::instance()->dataset(ds::IREMORQUE);
    // The declaration comes from vehicleListDecl for trailers, and only the edit screen callback
    // is added here.
    ListScreenDecl decl = vehicleListDecl(VehicleKind::Trailer);
    decl.editScreen = [&trailers](QWidget* p) { return createTrailerEdit(trailers, p); };
    auto* list = new ListScreen(decl, trailers, parent);
    // The report screen is opened by its registered name, with the list as parent.
    list->addButton(QStringLiteral("Imprimer"), [list] { createScreen(QString::fromLatin1(trailerDueReport), list); });
    return list;
}
