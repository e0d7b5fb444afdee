/*
 * Supplies what contracts and claims share about clients. The first part is a field pick that
 * resolves a typed client code and copies client columns into the row. The second is the Imprimer
 * menu of client reports, each run through guarded.
 */
#include "client_parts.h"

#include "client_list_report.h"
#include "client_select.h"
#include "client_situation_reports.h"
#include "columns.h"
#include "dataservice.h"
#include "guarded.h"
#include "list_screen.h"

#include <QMenu>
#include <QPushButton>

DocPick insuranceClientPick(const QString& clientColumn, const QString& nameColumn)
{
    // The one-name form copies the client's IDENTITE into nameColumn.
    return insuranceClientPick(clientColumn, {{col::client::IDENTITE, nameColumn}});
}

DocPick insuranceClientPick(const QString& clientColumn, const QList<std::pair<QString, QString>>& copy)
{
    DocPick pick;
    pick.field = clientColumn;
    pick.resolve = resolveClient;
    pick.copy = copy;
    pick.whenLeft = true;
    pick.keepsHeld = true;
    return pick;
}

void addClientReportsMenu(ListScreen& list, const QString& clientColumn, const QString& nameColumn)
{
    // The button's own click does nothing. The menu set on it below carries the actions.
    QPushButton* print = list.addButton(QStringLiteral("Imprimer"), [] {}); // its menu does the work
    auto* menu = new QMenu(print);
    ListScreen* l = &list;
    // entry captures menu and l by reference, which is used only during this call. Each action
    // keeps its own copy of run, and its object name is its caption.
    const auto entry = [&](const QString& caption, std::function<void()> run) {
        QAction* a = menu->addAction(caption, l, [run] { guarded(run); });
        a->setObjectName(caption);
    };
    entry(QStringLiteral("Liste des Clients"),
          [l] { sales::previewClientList(TDataservice::instance()->connection(), l); });
    entry(QStringLiteral("Soldes Clients"), [l] { previewBalances(l); });
    entry(QStringLiteral("Relevé de Compte Client"), [l, clientColumn, nameColumn] {
        db::Dataset& rows = l->dataset();
        // With no open dataset, no current row or no client on that row, no statement is shown.
        if (!rows.isOpen() || rows.isEmpty() || rows.field(clientColumn).isNull())
            return;
        previewStatement(rows.field(clientColumn).asInteger(), rows.field(nameColumn).asString(), l);
    });
    entry(QStringLiteral("Echéances Clients"), [l] { previewDueDates(l); });
    entry(QStringLiteral("Echéances d'Un Client"), [l] { previewClientDueDates(l); });
    print->setMenu(menu);
}
