/*
 * Installs icertificat's single table rule: after each insert, DATERETENUE starts at today's date.
 */
#include "withholding_tables.h"

#include "columns.h"
#include "db/dataset.h"

#include <QDate>

void installCertificateTableRules(db::Dataset& icertificat)
{
    icertificat.addHandler(db::Dataset::Event::AfterInsert,
                           [](db::Dataset& d) { d.setValue(col::retenuealasource::DATERETENUE, QDate::currentDate()); });
}
