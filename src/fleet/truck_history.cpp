/*
 * Builds the private datasets behind the truck screen's history tabs. Each function creates a new
 * dataset on the given connection with a parameterised select and registers handlers that the
 * dataset runs later. Amount columns get a three-decimal display format after every open. The
 * daily reports also gain two calculated float fields, worked out row by row in the CalcFields
 * handler: the distance between the two odometer readings and the consumption over 100 km.
 */
#include "truck_history.h"

#include "columns.h"
#include "db/dataset.h"

namespace {

constexpr auto amount = "##0.000";

// The names are copied into QStrings that the handler captures, so the initializer list need not
// outlive the call; a name the opened dataset lacks is skipped.
void showAmounts(db::Dataset& ds, std::initializer_list<QLatin1String> fields)
{
    QStringList names;
    for (QLatin1String f : fields)
        names << f;
    ds.addHandler(db::Dataset::Event::AfterOpen, [names](db::Dataset& d) {
        for (const QString& f : names)
            if (db::Field* field = d.findField(f))
                field->setDisplayFormat(QString::fromLatin1(amount));
    });
}

} // namespace

namespace truck_history {

std::unique_ptr<db::Dataset> maintenanceRecords(db::Connection& connection)
{
    namespace e = col::entretien;
    auto ds = std::make_unique<db::Dataset>(connection, QStringLiteral("ANCIENENTRETIEN"));
    ds->setSql(QStringLiteral("select * from entretien where camion = :camion order by datele"));
    showAmounts(*ds, {e::MAINOEUVRE, e::MONTANT});
    return ds;
}

std::unique_ptr<db::Dataset> maintenanceLines(db::Connection& connection)
{
    namespace d = col::entretiendetail;
    auto ds = std::make_unique<db::Dataset>(connection, QStringLiteral("detailancienentretiens"));
    ds->setSql(QStringLiteral("select * from entretiendetail where numero = :numero order by lg"));
    showAmounts(*ds, {d::TOTAL});
    return ds;
}

std::unique_ptr<db::Dataset> dailyReports(db::Connection& connection)
{
    namespace r = col::rapportjournalier;
    auto ds = std::make_unique<db::Dataset>(connection, QStringLiteral("historique"));
    ds->setSql(QStringLiteral("select * from rapportjournalier where camion = :camion order by datele"));
    ds->addCalculatedField(QString::fromLatin1(KMPARCOURU), db::FieldType::Float);
    ds->addCalculatedField(QString::fromLatin1(CONSOMMATION), db::FieldType::Float);
    ds->addHandler(db::Dataset::Event::CalcFields, [](db::Dataset& d) {
        // Example: INDEXKM 125400 and INDEXPRECEDENT 125000 give 400 km. consumptionPer100 decides
        // whether a figure exists, and when it returns none the field is set to an empty value.
        const double km = d.field(r::INDEXKM).asDouble() - d.field(r::INDEXPRECEDENT).asDouble();
        d.setValue(QString::fromLatin1(KMPARCOURU), km);
        const std::optional<double> per100 = consumptionPer100(km, d.field(r::GASOILLITRE).asDouble());
        d.setValue(QString::fromLatin1(CONSOMMATION), per100 ? QVariant(*per100) : QVariant());
    });
    ds->addHandler(db::Dataset::Event::AfterOpen, [](db::Dataset& d) {
        // Set after open, once the calculated field exists on the opened dataset.
        d.field(QString::fromLatin1(CONSOMMATION)).setDisplayFormat(QStringLiteral("##0.00"));
    });
    return ds;
}

} // namespace truck_history
