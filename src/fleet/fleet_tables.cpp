#include "fleet_tables.h"

#include "db/dataset.h"

void installTruckProgramRules(db::Dataset& icamionprogram)
{
    icamionprogram.addHandler(db::Dataset::Event::AfterOpen, [](db::Dataset& d) {
        if (db::Field* f = d.findField(QStringLiteral("ARTICLE")))
            f->setRequired(false);
    });
    icamionprogram.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        if (d.field(QStringLiteral("ARTICLE")).isNull())
            d.setValue(QStringLiteral("ARTICLE"), QStringLiteral(""));
    });
}
