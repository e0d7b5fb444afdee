#include "situation_queries.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/error.h"
#include "report.h"
#include "report_commands.h"

namespace statements {

double scalar(db::Connection& connection, const QString& sql, const Params& params)
{
    db::Dataset q(connection, QStringLiteral("QuerySituationClient"));
    q.setSql(sql);
    for (const auto& [name, value] : params)
        q.setParam(name, value);
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asDouble();
}

void withDates(const QList<QDate>& dates, const std::function<void()>& run)
{
    // What a DATE column holds.
    const QDate first(1, 1, 1), last(9999, 12, 31);
    for (const QDate& d : dates) {
        if (!d.isValid())
            throw db::Error(db::ErrorKind::DateOutOfRange, QStringLiteral("Une date de la période n'est pas renseignée."));
        if (d < first || d > last)
            throw db::Error(db::ErrorKind::DateOutOfRange,
                            QStringLiteral("La date %1 n'est pas admise : une date va du 01/01/0001 au 31/12/9999.")
                                .arg(d.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    try {
        run();
    } catch (db::Error& e) {
        if (e.kind() != db::ErrorKind::DateOutOfRange)
            throw;
        QStringList named;
        for (const QDate& d : dates)
            named << reports::dateText(d);
        e.setMessage(QStringLiteral("La base de données refuse la date de la période (%1) : %2")
                         .arg(named.join(QStringLiteral(", ")), e.message()));
        throw;
    }
}

QString clientName(db::Connection& connection, int client)
{
    db::Dataset q(connection, QStringLiteral("QueryClientNom"));
    q.setSql(QStringLiteral("select identite from client where client = :client"));
    q.setParam(QStringLiteral("client"), client);
    q.open();
    if (q.isEmpty())
        throw reports::CommandError(QStringLiteral("Client inconnu : %1").arg(client));
    return q.field(0).asString();
}

QString companyName(db::Connection& connection)
{
    db::Dataset q(connection, QStringLiteral("QuerySociete"));
    q.setSql(QStringLiteral("select societe from societe"));
    q.open();
    return q.isEmpty() ? QString() : q.field(0).asString();
}

} // namespace statements
