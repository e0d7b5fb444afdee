/*
 * Installs event handlers that fill in default values on four fleet datasets: the truck programme,
 * transport notes, daily reports and their expenses. Each installer adds AfterInsert, AfterOpen or
 * BeforePost handlers that act on the dataset that fires them. The expenses installer also reads
 * the report dataset through the function it is given, each time a row is inserted.
 */
#include "fleet_tables.h"

#include "columns.h"
#include "db/dataset.h"

#include <QDate>

void installTruckProgramRules(db::Dataset& icamionprogram)
{
    icamionprogram.addHandler(db::Dataset::Event::AfterOpen, [](db::Dataset& d) {
        // The field exists only on an open dataset, so the handler checks it first. The field is
        // no longer required, and a null is replaced just before posting.
        if (db::Field* f = d.findField(col::camionprogram::ARTICLE))
            f->setRequired(false);
    });
    icamionprogram.addHandler(db::Dataset::Event::BeforePost, [](db::Dataset& d) {
        // A null article is stored as empty text, so the row keeps a key value it can be found by.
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
        // Nine numeric fields left null are set to 0 before the note is posted.
        for (QLatin1String name : {b::QUANTITE, b::PRIX, b::NBCOLIS, b::NBPALETTELIVREE, b::NBPALETTERETOUR,
                                   b::KILOMETRE, b::KILOMETRE1, b::REMISE, b::MREMISE})
            if (d.field(name).isNull())
                d.setValue(name, 0);
    });
}

void installDailyReportRules(db::Dataset& irapport)
{
    namespace r = col::rapportjournalier;
    irapport.addHandler(db::Dataset::Event::AfterInsert, [](db::Dataset& d) {
        d.setValue(r::DATELE, QDate::currentDate());
        // The card, ticket, litres and both indexes start at 0.0 on a new report.
        for (QLatin1String zero : {r::CARTE, r::TICKET, r::GASOILLITRE, r::INDEXPRECEDENT, r::INDEXKM})
            d.setValue(zero, 0.0);
    });
    irapport.addHandler(db::Dataset::Event::AfterOpen, [](db::Dataset& d) {
        // The diesel amount shows with a thousands space and three decimals.
        if (db::Field* f = d.findField(r::GASOILTND))
            f->setDisplayFormat(QStringLiteral("# ##0.000"));
    });
}

void installDailyExpenseRules(db::Dataset& expenses, std::function<db::Dataset&()> report)
{
    namespace e = col::depensecamion;
    expenses.addHandler(db::Dataset::Event::AfterInsert, [report](db::Dataset& d) {
        const db::Dataset& reports = report();
        // The report is used only when its dataset is open and has a current row.
        const bool onReport = reports.isOpen() && reports.currentRow() >= 0;
        const QVariant day = onReport ? reports.value(col::rapportjournalier::DATELE) : QVariant();
        // The expense takes the report's date, or today when there is no report or its date is
        // null.
        d.setValue(e::DATELE, day.isNull() ? QVariant(QDate::currentDate()) : day);
        if (onReport)
            d.setValue(e::CAMION, reports.value(col::rapportjournalier::CAMION));
        d.setValue(e::MONTANT, 0.0);
    });
}
