#include "service_tables.h"

#include "db/dataset.h"

void installServiceTableRules(db::Dataset& iarticle)
{
    iarticle.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        for (const char* name : {"PRIX", "TVA", "RETENUE"})
            if (d.field(QString::fromLatin1(name)).isNull())
                d.setValue(QString::fromLatin1(name), 0.0);
    });
}
