/*
 * Builds the inspection-visit screens over the shared ivisite dataset. createVisitList declares a
 * searchable list whose edit screen is TfrmvisitematerielMaj. That edit screen is declared by
 * visitDecl as a header section plus a grid of control lines from the shared ivisitedetail
 * dataset, tied to the visit by its number. installVisitRules gives each newly inserted visit row
 * its starting values. The list and the edit screen carry the same Visualiser and Imprimer pair,
 * keyed on the visit number.
 */
#include "visit_screens.h"

#include "columns.h"
#include "control_labels.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "document_print_action.h"
#include "db/dataset.h"
#include "driver_select.h"
#include "line_grid.h"
#include "list_screen.h"
#include "truck_select.h"
#include "visit_print.h"

#include <QDate>

namespace {

namespace v = col::visitemateriel;
namespace d = col::visitematerieldetail;

// Declares the visit form over the given lines dataset. The declaration keeps a pointer to
// `lines`, so that dataset must outlive every screen built from it.
DocumentDecl visitDecl(db::Dataset& lines)
{
    DocumentDecl decl;
    decl.className = QStringLiteral("TfrmvisitematerielMaj");
    decl.caption = QStringLiteral("Visite Matériel");
    // The driver's name is copied from the driver pick rather than typed, and it spans two places
    // in the section.
    DocField name = copiedField(QString(), v::NOMCHAUFFEUR);
    name.span = 2;
    decl.sections = {
        {QStringLiteral("Visite Matériel"), 3,
         {numberField(QStringLiteral("N°Visite"), v::NUMERO), dateField(QStringLiteral("Date"), v::DATELE),
          textField(QStringLiteral("Camion"), v::CAMION), textField(QStringLiteral("Chauffeur"), v::CHAUFFEUR), name,
          textField(QStringLiteral("Lieu"), v::LIEU), textField(QStringLiteral("Parc"), v::PARC),
          numberField(QStringLiteral("Index Compteur"), v::INDEXCOMPTEUR),
          numberField(QStringLiteral("Nb Heure"), v::NBHEURE),
          textField(QStringLiteral("Responsable"), v::RESPONSABLE)}},
    };
    // A typed truck or driver code is resolved through the shared pickers. The driver pick also
    // fills NOMCHAUFFEUR.
    decl.picks = {truckPick(v::CAMION), driverPick(v::CHAUFFEUR, v::NOMCHAUFFEUR)};

    DocLines docLines;
    docLines.title = QStringLiteral("Détail Visite Matériel");
    docLines.dataset = &lines;
    // headerField names the visit column that ties the detail lines to their visit.
    docLines.headerField = v::NUMERO;
    docLines.buttons = true;
    docLines.grid.columns = {{d::TYPECONTROLE, QStringLiteral("Type de Contrôle")},
                             {d::OBSERVATIONS, QStringLiteral("Observations")}};
    docLines.grid.enterFields = {d::TYPECONTROLE, d::OBSERVATIONS};
    docLines.grid.keyField = d::TYPECONTROLE;
    LinePick control;
    control.field = d::TYPECONTROLE;
    // A typed control type is handed to resolveControlLabel, with the grid's widget as parent.
    control.resolve = [](const QString& typed, QWidget* parent) { return resolveControlLabel(typed, parent); };
    control.whenEmpty = true;
    docLines.picks = {control};
    decl.lines = docLines;
    // "Visualiser" and "Imprimer": the visit as stored under its number.
    decl.prints = documentPrintButtons(fleet::visitPrint(), v::NUMERO);
    return decl;
}

} // namespace

// The lines always come from the shared ivisitedetail dataset, so every visit screen works on that
// one detail dataset. The buttons read Valider and Fermer.
TfrmvisitematerielMaj::TfrmvisitematerielMaj(db::Dataset& visits, QWidget* parent)
    : EditScreen(visits, visitDecl(TDataservice::shared(ds::ivisitedetail)), parent, QStringLiteral("Valider"),
                 QStringLiteral("Fermer"))
{
    setObjectName(QStringLiteral("TfrmvisitematerielMaj"));
    resize(820, 600);
}

// lineGrid and lines reach the form's grid and its dataset, which is the ivisitedetail dataset
// handed to visitDecl.
LineGrid* TfrmvisitematerielMaj::lineGrid() const
{
    return form()->lineGrid();
}

db::Dataset& TfrmvisitematerielMaj::lines() const
{
    return lineGrid()->dataset();
}

// Right after each insert, the row gets today's date and zero for odometer and hours, so the form
// opens with them filled.
void installVisitRules(db::Dataset& ivisite)
{
    ivisite.addHandler(db::Dataset::Event::AfterInsert, [](db::Dataset& ds) {
        ds.setValue(v::DATELE, QDate::currentDate());
        ds.setValue(v::INDEXCOMPTEUR, 0.0);
        ds.setValue(v::NBHEURE, 0.0);
    });
}

ListScreen* createVisitList(QWidget* parent)
{
    // The list, its edit screens and the editScreen lambda all share this one dataset. The lambda
    // captures it by reference, so the dataset must stay alive for as long as the list can open
    // edit screens.
    db::Dataset& visits = TDataservice::shared(ds::ivisite);
    ListScreenDecl decl;
    decl.className = QStringLiteral("TFrmvisitemateriel");
    decl.caption = QStringLiteral("Visites Matériels");
    decl.title = QStringLiteral("<<<<   Visites Matériels  >>>>");
    decl.dataset = ds::ivisite;
    decl.table = v::table;
    decl.columns = {{v::NUMERO, QStringLiteral("N°Visite")},
                    {v::DATELE, QStringLiteral("Date")},
                    {v::CAMION, QStringLiteral("Camion")},
                    {v::LIEU, QStringLiteral("Lieu")},
                    {v::NOMCHAUFFEUR, QStringLiteral("Nom Chauffeur")},
                    {v::INDEXCOMPTEUR, QStringLiteral("Index Compteur")},
                    {v::NBHEURE, QStringLiteral("Nb Heure")},
                    {v::RESPONSABLE, QStringLiteral("Responsable")}};
    // Each search is a caption, the column searched and its ordering. Ties fall back to the newest
    // date, or to the highest number for a date search.
    decl.searches = {{QStringLiteral("N°Visite"), QStringLiteral("Numero"), QStringLiteral("Numero DESC")},
                     {QStringLiteral("Date"), QStringLiteral("Datele"), QStringLiteral("Datele,Numero DESC")},
                     {QStringLiteral("Camion"), QStringLiteral("Camion"), QStringLiteral("Camion,Datele DESC")},
                     {QStringLiteral("Nom Chauffeur"), QStringLiteral("nomChauffeur"),
                      QStringLiteral("nomChauffeur,Datele DESC")},
                     {QStringLiteral("Responsable"), QStringLiteral("Responsable"),
                      QStringLiteral("Responsable,Datele DESC")}};
    decl.documentList = true;
    decl.appendNew = true;
    decl.rowNoun = QStringLiteral("visite|visites");
    // After an edit, the list re-reads and finds the row again by its visit number.
    decl.rereadKey = v::NUMERO;
    decl.rereadAfterEdit = true;
    decl.closeCaption = QStringLiteral("Quitter");
    decl.editScreen = [&visits](QWidget* p) { return new TfrmvisitematerielMaj(visits, p); };
    auto* list = new ListScreen(decl, visits, parent);
    // The list gets the same preview and print pair as the edit screen, applied to the current
    // row's number.
    addDocumentPrintButtons(*list, fleet::visitPrint(), v::NUMERO);
    return list;
}
