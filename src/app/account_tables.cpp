/*
 * Adds after-insert defaults to the account datasets, chosen by the dataset's name: a new
 * imvtcomptes row is dated today, an icarnetcheque row is dated today and takes the compte
 * parameter, and an icheques row takes the compte and numero parameters.
 */
#include "account_tables.h"

#include "db/dataset.h"

#include <QDate>

void installAccountTableRules(db::Dataset& ds)
{
    // Names are compared without case; any other dataset gets no handler.
    const auto is = [&ds](const char* name) { return ds.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("imvtcomptes"))
        ds.addHandler(db::Dataset::Event::AfterInsert, [](db::Dataset& d) {
            d.setValue(QStringLiteral("DATEMVT"), QDate::currentDate());
        });
    if (is("icarnetcheque"))
        ds.addHandler(db::Dataset::Event::AfterInsert, [](db::Dataset& d) {
            d.setValue(QStringLiteral("DATECARNET"), QDate::currentDate());
            d.setValue(QStringLiteral("COMPTE"), d.param(QStringLiteral("compte")));
        });
    if (is("icheques"))
        ds.addHandler(db::Dataset::Event::AfterInsert, [](db::Dataset& d) {
            d.setValue(QStringLiteral("NUMEROCOMPTE"), d.param(QStringLiteral("compte")));
            d.setValue(QStringLiteral("NUMEROCARNET"), d.param(QStringLiteral("numero")));
        });
}
