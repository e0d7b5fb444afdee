/*
 * Builds the declaration the document printer uses for one truck's daily report. The report row
 * gives the header fields, its RAPPORTDETAIL legs give the lines, and three blocks follow them.
 * The expenses block is a table with its own query and a MONTANT total. The times block sets the
 * legs' hours and km beside the standard ones. The fuel block reads the header row and derives the
 * consumption from the two odometer indexes. A value is either a column name or an expression
 * evaluated on a reports::Context, and dailyReportPrint hands out a single static instance.
 */
#include "daily_report_print.h"

#include "consumption.h"
#include "driver_field.h"

namespace fleet {

using reports::Context;
using reports::docField;

namespace {

reports::DocumentPrintDecl makeDecl()
{
    reports::DocumentPrintDecl d;
    d.command = QStringLiteral("rapport-journalier");
    d.summary = QStringLiteral("un rapport journalier d'un camion : trajets, dépenses, gasoil et consommation");
    d.title = QStringLiteral("Rapport Journalier");
    d.heading = QStringLiteral("Rapport Journalier N°: %1");
    // All three queries bind the same :numero, so the header, the legs and the expenses come from
    // one report.
    d.headerSql = QStringLiteral("select * from RAPPORTJOURNALIER where numero = :numero");
    d.unknown = QStringLiteral("rapport journalier inconnu : %1");
    d.landscape = true;
    // The four header entries are laid out over two columns.
    d.headerColumns = 2;
    d.header = {{.label = QStringLiteral("Date :"), .field = QStringLiteral("DATELE")},
                {.label = QStringLiteral("Chauffeur:"), .value = driverCodeAndName()},
                {.label = QStringLiteral("Camion:"), .field = QStringLiteral("CAMION")},
                {.label = QStringLiteral("Remorque:"), .field = QStringLiteral("REMORQUE")}};

    // Legs come out in lg order.
    d.linesSql = QStringLiteral("select * from RAPPORTDETAIL where numero = :numero order by lg");
    // The hours mask also serves the km columns and the distance totals, so both print with two
    // decimals.
    const QString hours = QStringLiteral("#0.00");
    d.lines = {{.heading = QStringLiteral("Départ, Lieu/Client"), .field = QStringLiteral("LIEUDEPART"), .width = 60},
               {.heading = QStringLiteral("Arrivée, Lieu/Client"), .field = QStringLiteral("LIEUARRIVEE"), .width = 60},
               {.heading = QStringLiteral("Tractage Rem N°"), .field = QStringLiteral("TRACTAGEREMNUM"), .width = 32},
               {.heading = QStringLiteral("Kilométrage"), .field = QStringLiteral("KILOMETRE"), .mask = hours,
                .width = 26, .align = Qt::AlignRight},
               {.heading = QStringLiteral("Heure"), .field = QStringLiteral("HEURE"), .mask = hours, .width = 20,
                .align = Qt::AlignRight},
               {.heading = QStringLiteral("Observations"), .field = QStringLiteral("OBSERVATIONS")}};

    // Money prints with three decimals and space grouping, unlike the comma grouping of the fuel
    // mask.
    const QString money = QStringLiteral("# ##0.000");
    reports::DocPrintBlock expenses;
    expenses.width = 90;
    // The arguments are the query, its two columns, then the caption and the column of the total;
    // the label column has no heading or width.
    expenses.table = reports::DocPrintTable{
        QStringLiteral("select LIBELLEDEPENSE, MONTANT from DEPENSECAMION where numero = :numero order by lg"),
        {{.field = QStringLiteral("LIBELLEDEPENSE")},
         {.field = QStringLiteral("MONTANT"), .mask = money, .width = 30, .align = Qt::AlignRight}},
        QStringLiteral("Total Dépenses:"),
        QStringLiteral("MONTANT")};

    // A leg without itinerary has no standard distance or time: it counts 0 (a null reads as 0).
    const auto number = [](const char* column) {
        // Each call yields its own Expr that holds the column name as a QString.
        return [name = QString::fromLatin1(column)](const Context& c) { return c.number(name); };
    };
    // Gives driven minus standard for a leg: HEURE 9.5 against TEMPSNORMAL 8 gives 1.50, and a leg
    // without itinerary gives its whole 9.5.
    const auto difference = [](const char* driven, const char* standard) {
        return reports::Expr([a = QString::fromLatin1(driven), b = QString::fromLatin1(standard)](const Context& c) {
            return QVariant(c.number(a) - c.number(b));
        });
    };
    reports::DocPrintBlock times;
    times.width = 75;
    // The driven totals read their columns through reports::col, while the standard ones and the
    // differences go through Context::number.
    times.pairs = {{.label = QStringLiteral("Total Temps:"), .sum = reports::col(QStringLiteral("HEURE")), .mask = hours},
                   {.label = QStringLiteral("Total Trajets:"), .sum = reports::col(QStringLiteral("KILOMETRE")), .mask = hours},
                   {.label = QStringLiteral("Temps Théorique:"), .sum = number("TEMPSNORMAL"), .mask = hours},
                   {.label = QStringLiteral("Trajet Théorique:"), .sum = number("KMNORMAL"), .mask = hours},
                   {.label = QStringLiteral("#Temps"), .sum = difference("HEURE", "TEMPSNORMAL"), .mask = hours},
                   {.label = QStringLiteral("#Trajet:"), .sum = difference("KILOMETRE", "KMNORMAL"), .mask = hours}};

    const QString fuel = QStringLiteral("#,##0.000");
    // The distance is the header's INDEXKM minus INDEXPRECEDENT: 125400 minus 125000 is 400 km,
    // and with 120 L this gives 30.000. A nil or backwards index yields an empty QVariant instead
    // of a number.
    const auto consumption = [](const Context& c) {
        const std::optional<double> figure = consumptionPer100(
            docField(c, QStringLiteral("INDEXKM")).toDouble() - docField(c, QStringLiteral("INDEXPRECEDENT")).toDouble(),
            docField(c, QStringLiteral("GASOILLITRE")).toDouble());
        return figure ? QVariant(*figure) : QVariant();
    };
    reports::DocPrintBlock fuelBlock;
    fuelBlock.pairs = {{.label = QStringLiteral("Cart:"), .field = QStringLiteral("CARTE"), .mask = fuel},
                       {.label = QStringLiteral("Ticket:"), .field = QStringLiteral("TICKET"), .mask = fuel},
                       {.label = QStringLiteral("Gasoil en L:"), .field = QStringLiteral("GASOILLITRE"), .mask = fuel},
                       {.label = QStringLiteral("Gasoil en TND:"), .field = QStringLiteral("GASOILTND"), .mask = fuel},
                       {.label = QStringLiteral("Index Précedent:"), .field = QStringLiteral("INDEXPRECEDENT"), .mask = fuel},
                       {.label = QStringLiteral("Index Compteur:"), .field = QStringLiteral("INDEXKM"), .mask = fuel},
                       {.label = QStringLiteral("Consommation Litre/100:"), .value = consumption},
                       {.label = QStringLiteral("Consommation Normale:"), .field = QStringLiteral("CONSOMMATIONNORMALE")}};
    // The blocks follow the lines in this order.
    d.blocks = {expenses, times, fuelBlock};
    return d;
}

} // namespace

const reports::DocumentPrintDecl& dailyReportPrint()
{
    // A function-local static is built on the first call with thread-safe initialisation, so every
    // caller shares one declaration that lives until exit.
    static const reports::DocumentPrintDecl decl = makeDecl();
    return decl;
}

} // namespace fleet
