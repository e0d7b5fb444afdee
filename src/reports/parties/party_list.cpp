/*
 * Prints the party list (code, name, address, telephone), ordered by code. listSql() builds the
 * query and listReport() the fixed-column layout. Either listPages() overload lays a dataset over
 * that layout; the connection overload opens the dataset itself first.
 */
#include "party_reports.h"

#include "dataset_source.h"
#include "db/dataset.h"
#include "layout.h"

namespace parties {

using reports::col;

QString listSql(const Party& party)
{
    // toLower() applies to the whole statement, so table and column names are lowercased too.
    return QStringLiteral("select %1, %2, %3, %4 from %5 order by %1")
        .arg(party.code, party.name, party.address, party.telephone, party.table)
        .toLower();
}

reports::Report listReport(const Party& party)
{
    reports::Report r;
    r.title = party.list.title;
    r.page = reports::PageSetup::a4();
    const double w = r.page.contentWidth();

    r.pageHeader.height = 16;
    r.pageHeader.text({0, 2, w, 10}, party.list.title).size(16).bold().center();

    // Columns use fixed x positions; the telephone column takes whatever remains from 155 up to
    // the content width.
    const struct {
        double x, width;
        QString caption;
        QString column;
    } columns[] = {
        {0, 20, party.list.codeCaption, party.code},
        {20, 70, QStringLiteral("Nom ou Raison Sociale"), party.name},
        {90, 65, QStringLiteral("Adresse"), party.address},
        {155, w - 155, QStringLiteral("Téléphone"), party.telephone},
    };
    r.columnHeader.height = 8;
    r.detail.height = 6;
    for (const auto& c : columns) {
        r.columnHeader.text({c.x, 0, c.width, 8}, c.caption).bold().framed();
        auto& cell = r.detail.field({c.x, 0, c.width, 6}, col(c.column)).framed();
        // Only the first column, the code, is right-aligned.
        if (c.x == 0)
            cell.right();
    }

    reports::addRuledPageFooter(r);
    return r;
}

reports::PageModel listPages(const Party& party, db::Dataset& rows)
{
    const reports::DatasetSource source(rows);
    return reports::layoutReport(listReport(party), source);
}

reports::PageModel listPages(const Party& party, db::Connection& connection)
{
    db::Dataset rows(connection, QStringLiteral("QueryListe"));
    rows.setSql(listSql(party));
    rows.open();
    return listPages(party, rows);
}

} // namespace parties
