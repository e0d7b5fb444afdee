/*
 * Runs one of the database's two stored wipe procedures inside a unit of work and commits it.
 */
#include "wipe.h"

#include "db/connection.h"
#include "db/statement.h"

void wipeDatabase(db::Connection& connection, WipeKind kind)
{
    db::UnitOfWork work(connection);
    db::Statement wipe(connection, kind == WipeKind::All ? QStringLiteral("execute procedure INITIALISATION")
                                                         : QStringLiteral("execute procedure INITIALISATIONMVT"));
    // The statement is marked as not reading a result set before it runs.
    wipe.setReading(false);
    wipe.execute();
    // Commit comes only after execute returns; a thrown error skips it.
    work.commit();
}
