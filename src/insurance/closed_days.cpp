/*
 * Reads and writes the closing flags of days in the cloture table, and installs the rules of the
 * icloture dataset. isClosedDay and closePeriod use statements of their own on the connection
 * rather than the dataset. closePeriod runs inside one unit of work, committed only after every
 * day has been written.
 */
#include "closed_days.h"

#include "columns.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "handover.h"

namespace k = col::cloture;

bool isClosedDay(db::Connection& connection, const QDate& day)
{
    // An invalid date counts as open, without touching the database.
    if (!day.isValid())
        return false;
    db::Statement q(connection, QStringLiteral("select cloture from cloture where datele = :day"));
    q.setParam(QStringLiteral("day"), day);
    q.open();
    // No row for the day, or any flag other than O, means the day is open.
    const bool closed = q.next() && q.value(0).toString() == QLatin1String("O");
    q.closeCursor();
    return closed;
}

int closePeriod(db::Connection& connection, const QDate& from, const QDate& to, const QString& user)
{
    if (!from.isValid() || !to.isValid() || to < from)
        return 0;
    db::UnitOfWork work(connection);
    db::Statement close(connection, QStringLiteral("update or insert into cloture (datele, cloture, utilisateur) "
                                                   "values (:day, 'O', :user) matching (datele)"));
    // Only the first two characters of the user are stored, and an empty user writes null.
    close.setParam(QStringLiteral("user"), user.isEmpty() ? QVariant() : QVariant(user.left(2)));
    int days = 0;
    // The one statement is reused with a new day each time, and days counts the passes. A period
    // from one day to the second day after it gives 3.
    for (QDate day = from; day <= to; day = day.addDays(1), ++days) {
        close.setParam(QStringLiteral("day"), day);
        close.execute();
    }
    work.commit();
    return days;
}

void installClosingRules(db::Dataset& icloture)
{
    icloture.addCalculatedField(QLatin1String(ouiNon), db::FieldType::String);
    icloture.addHandler(db::Dataset::Event::CalcFields, [](db::Dataset& d) {
        const bool closed = d.field(k::CLOTURE).asString() == QLatin1String("O");
        d.setValue(QLatin1String(ouiNon), closed ? QStringLiteral("Oui") : QStringLiteral("Non"));
    });
    icloture.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        // Overwrites UTILISATEUR with the first two characters of the logged-in user. With no user
        // logged in, the value already on the row stays.
        if (const QString user = handOver().currentUser; !user.isEmpty())
            d.setValue(k::UTILISATEUR, user.left(2));
    });
}
