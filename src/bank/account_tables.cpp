#include "account_tables.h"

#include "account_rules.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/statement.h"

#include <QDate>

void installAccountTableRules(db::Dataset& ds)
{
    const auto is = [&ds](const char* name) { return ds.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("imvtcomptes"))
        ds.addHandler(db::Dataset::Event::AfterInsert, [](db::Dataset& d) {
            d.setValue(QStringLiteral("DATEMVT"), QDate::currentDate());
            d.setValue(QStringLiteral("TYPEMVT"), QStringLiteral("Débit"));
        });
    if (is("icarnetcheque")) {
        ds.addHandler(db::Dataset::Event::AfterInsert, [](db::Dataset& d) {
            d.setValue(QStringLiteral("DATECARNET"), QDate::currentDate());
            d.setValue(QStringLiteral("COMPTE"), d.param(QStringLiteral("compte")));
        });
        // Checked before anything is stored: the database would refuse the book anyway.
        ds.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
            const QString problem = bank::chequeBookProblem(d.value(QStringLiteral("DEBUT")), d.value(QStringLiteral("FIN")));
            if (!problem.isEmpty())
                throw db::refused(problem);
        });
    }
    if (is("icheques"))
        ds.addHandler(db::Dataset::Event::AfterInsert, [](db::Dataset& d) {
            d.setValue(QStringLiteral("NUMEROCOMPTE"), d.param(QStringLiteral("compte")));
            d.setValue(QStringLiteral("NUMEROCARNET"), d.param(QStringLiteral("numero")));
        });
}

QStringList accountLabels(db::Connection& connection)
{
    QStringList labels;
    db::Statement q(connection, QStringLiteral("select libelle from compte order by compte"));
    q.open();
    while (q.next())
        labels << q.value(0).toString();
    q.closeCursor();
    return labels;
}
