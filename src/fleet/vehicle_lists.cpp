/*
 * Holds the helpers shared by the vehicle lists. vehicleListDecl gives the truck and trailer lists
 * one declaration, differing only in names, dataset and table, that uses camion column names for
 * both. addPrintMenu adds an "Imprimer" button whose left click drops a menu of report screens
 * just below it. storedValues reads the first column of a query into a string list for choice
 * fields.
 */
#include "vehicle_lists.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "db/dataset.h"
#include "guarded.h"
#include "screen_registry.h"

#include <QMenu>
#include <QPushButton>

ListScreenDecl vehicleListDecl(VehicleKind kind)
{
    namespace c = col::camion;
    const bool truck = kind == VehicleKind::Truck;
    ListScreenDecl d;
    d.className = truck ? QStringLiteral("TFrmCamion") : QStringLiteral("TfrmREMORQUE");
    d.caption = truck ? QStringLiteral("Camion") : QStringLiteral("Remorques");
    d.title = truck ? QStringLiteral("Camions et Engins") : QStringLiteral("Remorques");
    d.dataset = truck ? ds::ICAMION : ds::IREMORQUE;
    // Both branches are turned into QString so the conditional has a single type.
    d.table = truck ? QString(c::table) : QString(col::remorque::table);
    d.columns = {{c::MATRICULE, QStringLiteral("N°Immatriculation")},
                 {c::MARQUE, QStringLiteral("Marque")},
                 {c::DATEASSURANCE, QStringLiteral("Date Assurance")},
                 {c::DATEVISITE, QStringLiteral("Date Visite Tech.")},
                 {c::ECHEANCETAXE, QStringLiteral("Echéance Taxe")},
                 {c::VISITEMATERIEL, QStringLiteral("Ech Visite Matériel")},
                 {c::ETAT, QStringLiteral("Etat")}};
    d.searches = {{QStringLiteral("N°Immatriculation"), QStringLiteral("Matricule"), QStringLiteral("matricule DESC")},
                  {QStringLiteral("Marque"), QStringLiteral("Marque"), QStringLiteral("marque DESC")},
                  {QStringLiteral("Date Assurance"), QStringLiteral("Dateassurance"), QStringLiteral("Dateassurance DESC")},
                  {QStringLiteral("Date Visite Tech."), QStringLiteral("Datevisite"), QStringLiteral("Datevisite DESC")}};
    d.rowNoun = truck ? QStringLiteral("camion") : QStringLiteral("remorque");
    // MATRICULE identifies the row to return to when the list is read again.
    d.rereadKey = c::MATRICULE;
    return d;
}

void addPrintMenu(ListScreen& list, const QList<std::pair<QString, QString>>& entries)
{
    auto* menu = new QMenu(&list);
    menu->setObjectName(QStringLiteral("MenuImprimer"));
    // The button's own callback does nothing; the menu is shown through the clicked connection
    // below.
    QPushButton* print = list.addButton(QStringLiteral("Imprimer"), [] {});
    QObject::connect(print, &QPushButton::clicked, menu,
                     [menu, print] { menu->popup(print->mapToGlobal(QPoint(0, print->height()))); });
    for (const auto& [caption, report] : entries) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(caption);
        // report is captured by value, since the loop binding goes away after each iteration.
        QObject::connect(a, &QAction::triggered, &list, [report, list = &list] { createScreen(report, list); });
    }
}

QStringList storedValues(const QString& sql)
{
    QStringList values;
    // A failure caught by guarded returns whatever values were read before it, possibly none.
    guarded([&] {
        db::Dataset q(TDataservice::instance()->connection(), QStringLiteral("QueryValeurs"));
        q.setSql(sql);
        q.open();
        q.fetchAll();
        // Read after fetchAll, so rowCount counts every row of the query.
        for (int row = 0; row < q.rowCount(); ++row)
            values << q.value(row, 0).toString();
    });
    return values;
}
