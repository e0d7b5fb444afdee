/*
 * Builds the staff edit screen and the staff list, both over the IPERSON dataset. The list's
 * editScreen callback creates the edit screen over the same dataset reference. An extra Imprimer
 * button runs the driver notes report for the current employee's matricule.
 */
#include "personnel_screens.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "edit_screen.h"
#include "list_screen.h"
#include "transport_note_screens.h"

#include <QLineEdit>

namespace {
namespace p = col::personnel;
} // namespace

EditScreen* createPersonnelEdit(db::Dataset& staff, QWidget* parent)
{
    // A plain field-by-field screen: every field is a text box except Salaire, which is a number
    // field.
    auto* s = new EditScreen(staff, QStringLiteral("Personnel"), parent);
    s->setObjectName(QStringLiteral("TFrmpersonelMAJ"));
    FieldBinder& b = s->binder();
    s->addField(QStringLiteral("Matricule"), b.text(p::MATRICULE));
    s->addField(QStringLiteral("Nom Prénom"), b.text(p::NOMPRENOM));
    s->addField(QStringLiteral("Adresse"), b.text(p::ADRESSE));
    s->addField(QStringLiteral("Téléphone"), b.text(p::TELEPHONE));
    s->addField(QStringLiteral("C I N"), b.text(p::CIN));
    s->addField(QStringLiteral("Fonction"), b.text(p::FONCTION));
    s->addField(QStringLiteral("Salaire"), b.number(p::SALAIRE));
    s->resize(480, 320);
    return s;
}

ListScreen* createPersonnelList(QWidget* parent)
{
    // The list holds a reference to the service's dataset, which the edit callback below also
    // captures.
    db::Dataset& staff = TDataservice::instance()->dataset(ds::IPERSON);
    ListScreenDecl d;
    d.className = QStringLiteral("TfrmPERSONEL");
    d.caption = QStringLiteral("Personne");
    d.title = QStringLiteral("<<<<   Personnel  >>>>");
    d.dataset = ds::IPERSON;
    d.table = p::table;
    d.columns = {{p::MATRICULE, QStringLiteral("Matricule")}, {p::NOMPRENOM, QStringLiteral("Nom Prénom")},
                 {p::CIN, QStringLiteral("C I N")},           {p::TELEPHONE, QStringLiteral("Téléphone")},
                 {p::SALAIRE, QStringLiteral("Salaire")},     {p::FONCTION, QStringLiteral("Fonction")}};
    d.searches = {{QStringLiteral("Matricule"), QStringLiteral("Matricule"), QStringLiteral("matricule DESC")},
                  {QStringLiteral("Nom Prénom"), QStringLiteral("nomprenom"), QStringLiteral("nomprenom DESC")},
                  {QStringLiteral("Téléphone"), QStringLiteral("Telephone"), QStringLiteral("Telephone DESC")}};
    d.rowNoun = QStringLiteral("employé");
    d.rereadKey = p::MATRICULE;
    d.closeCaption = QStringLiteral("Quitter");
    // Each edit screen is built over the list's dataset, so it edits the row the list has current.
    d.editScreen = [&staff](QWidget* parent) { return createPersonnelEdit(staff, parent); };
    auto* list = new ListScreen(d, staff, parent);
    // The transport notes of the current employee as a driver, with his pallet-truck bonuses.
    list->addButton(QStringLiteral("Imprimer"), [list] {
        QString driver;
        guarded([&] {
            if (list->dataset().isOpen() && list->dataset().currentRow() >= 0)
                driver = list->dataset().value(p::MATRICULE).toString();
        });
        if (!driver.isEmpty())
            runDriverNotesReport(driver, list);
    });
    return list;
}
