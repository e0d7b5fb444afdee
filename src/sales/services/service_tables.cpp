#include "service_tables.h"

#include "columns.h"
#include "db/dataset.h"

void installServiceTableRules(db::Dataset& iarticle)
{
    iarticle.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        for (QLatin1String name : {col::article::PRIX, col::article::TVA, col::article::RETENUE})
            if (d.field(name).isNull())
                d.setValue(name, 0.0);
    });
}
