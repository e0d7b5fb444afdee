#include "fleet_tables.h"

#include "columns.h"
#include "db/dataset.h"

#include <QDate>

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

void installTransportNoteRules(db::Dataset& itransport)
{
    namespace b = col::bontransport;
    itransport.addHandler(db::Dataset::Event::AfterInsert,
                          [](db::Dataset& d) { d.setValue(b::DATELE, QDate::currentDate()); });
    itransport.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        for (QLatin1String name : {b::QUANTITE, b::PRIX, b::NBCOLIS, b::NBPALETTELIVREE, b::NBPALETTERETOUR,
                                   b::KILOMETRE, b::KILOMETRE1, b::REMISE, b::MREMISE})
            if (d.field(name).isNull())
                d.setValue(name, 0);
    });
}
