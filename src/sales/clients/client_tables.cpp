#include "client_tables.h"

#include "db/dataset.h"

#include <QDate>

void installClientTableRules(db::Dataset& iclient)
{
    iclient.addHandler(db::Dataset::Event::AfterInsert, [](db::Dataset& d) {
        d.setValue(QStringLiteral("DATEREPORT"), QDate::currentDate());
        d.setValue(QStringLiteral("REPORT"), 0.0);
    });
    iclient.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        if (d.field(QStringLiteral("REPORT")).isNull())
            d.setValue(QStringLiteral("REPORT"), 0.0);
    });
}
