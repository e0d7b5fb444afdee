#include "client_list_report.h"

#include "dataset_source.h"
#include "db/dataset.h"
#include "layout.h"
#include "preview_dialog.h"

namespace sales {

using reports::col;

reports::Report clientListReport()
{
    reports::Report r;
    r.title = QStringLiteral("Liste Des Clients");
    r.page = reports::PageSetup::a4();
    r.printWhenEmpty = true;
    const double w = r.page.contentWidth();

    r.pageHeader.height = 16;
    r.pageHeader.text({0, 2, w, 10}, QStringLiteral("Liste Des Clients")).size(16).bold().center();

    const struct {
        double x, width;
        const char* caption;
        const char* column;
    } columns[] = {
        {0, 20, "Cd Client", "CLIENT"},
        {20, 70, "Nom ou Raison Sociale", "IDENTITE"},
        {90, 65, "Adresse", "ADRESSE"},
        {155, w - 155, "Téléphone", "TELEPHONE"},
    };
    r.columnHeader.height = 8;
    r.detail.height = 6;
    for (const auto& c : columns) {
        r.columnHeader.text({c.x, 0, c.width, 8}, QString::fromUtf8(c.caption)).bold().framed();
        auto& cell = r.detail.field({c.x, 0, c.width, 6}, col(QString::fromLatin1(c.column))).framed();
        if (c.x == 0)
            cell.right();
    }

    reports::addRuledPageFooter(r);
    return r;
}

QString clientListSql()
{
    return QStringLiteral("select client, identite, adresse, telephone from client order by client");
}

reports::PageModel clientListPages(db::Dataset& clients)
{
    const reports::DatasetSource rows(clients);
    return reports::layoutReport(clientListReport(), rows);
}

void previewClientList(db::Connection& connection, QWidget* parent)
{
    db::Dataset clients(connection, QStringLiteral("QueryClientListe"));
    clients.setSql(clientListSql());
    clients.open();
    const reports::DatasetSource rows(clients);
    reports::previewReport(clientListReport(), rows, parent);
    clients.close();
}

} // namespace sales
