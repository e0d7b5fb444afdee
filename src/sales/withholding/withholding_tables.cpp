#include "withholding_tables.h"

#include "db/dataset.h"

#include <QDate>

void installCertificateTableRules(db::Dataset& icertificat)
{
    icertificat.addHandler(db::Dataset::Event::AfterInsert,
                           [](db::Dataset& d) { d.setValue(QStringLiteral("DATERETENUE"), QDate::currentDate()); });
}
