/*
 * Adds two handlers to iclient. After an insert, DATEREPORT is set to today and REPORT to 0.
 * Before a post, a null REPORT, such as one the user cleared, becomes 0.
 */
#include "client_tables.h"

#include "columns.h"
#include "db/dataset.h"

#include <QDate>

void installClientTableRules(db::Dataset& iclient)
{
    iclient.addHandler(db::Dataset::Event::AfterInsert, [](db::Dataset& d) {
        d.setValue(col::client::DATEREPORT, QDate::currentDate());
        d.setValue(col::client::REPORT, 0.0);
    });
    iclient.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        if (d.field(col::client::REPORT).isNull())
            d.setValue(col::client::REPORT, 0.0);
    });
}
