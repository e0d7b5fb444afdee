#include "fleet_tables.h"

#include "columns.h"
#include "db/dataset.h"

void installTruckProgramRules(db::Dataset& icamionprogram)
{
    icamionprogram.addHandler(db::Dataset::Event::AfterOpen, [](db::Dataset& d) {
        if (db::Field* f = d.findField(col::camionprogram::ARTICLE))
            f->setRequired(false);
    });
    icamionprogram.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        if (d.field(col::camionprogram::ARTICLE).isNull())
            d.setValue(col::camionprogram::ARTICLE, QStringLiteral(""));
    });
}
