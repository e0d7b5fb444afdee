/*
 * Looks up the names that report headers show: a client's name through the shared party lookup,
 * and the company's name straight from its own table.
 */
#include "situation_queries.h"

#include "db/connection.h"
#include "db/dataset.h"

namespace statements {

QString clientName(db::Connection& connection, int client)
{
    return parties::partyName(connection, parties::clientParty(), client);
}

QString companyName(db::Connection& connection)
{
    db::Dataset q(connection, QStringLiteral("QuerySociete"));
    q.setSql(QStringLiteral("select societe from societe"));
    q.open();
    // A company table with no row gives an empty name rather than a failure.
    return q.isEmpty() ? QString() : q.field(0).asString();
}

} // namespace statements
