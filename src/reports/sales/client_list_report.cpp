/*
 * Hands the client party to the shared party-list code for the query, the pages and the previewed
 * report.
 */
#include "client_list_report.h"

#include "dataset_source.h"
#include "db/dataset.h"
#include "party_reports.h"
#include "preview_dialog.h"

namespace sales {

QString clientListSql()
{
    return parties::listSql(parties::clientParty());
}

reports::PageModel clientListPages(db::Dataset& clients)
{
    return parties::listPages(parties::clientParty(), clients);
}

void previewClientList(db::Connection& connection, QWidget* parent)
{
    db::Dataset clients(connection, QStringLiteral("QueryClientListe"));
    clients.setSql(clientListSql());
    clients.open();
    const reports::DatasetSource rows(clients);
    reports::previewReport(parties::listReport(parties::clientParty()), rows, parent);
    // Closed only after the preview call returns, since the rows source reads from this open
    // dataset.
    clients.close();
}

} // namespace sales
