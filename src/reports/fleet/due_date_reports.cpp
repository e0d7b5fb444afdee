/*
 * Declares the truck and trailer due-date lists from one helper. The helper turns a list of date
 * columns into both the printed columns and the WHERE clause. Each date adds a centred column and
 * a test that it lies between :du and :au. The tests are joined with or, so a single date in the
 * period lists the vehicle. The public functions then set the command, summary, action and title,
 * and the trailer list has no operating card date.
 */
#include "due_date_reports.h"


namespace fleet {

namespace {

// heading is UTF-8 text because it carries accents; field is the upper-case column name, read as
// Latin-1.
struct DueDate {
    const char* heading;
    const char* field;
};

// A vehicle is listed when any date it prints falls in the period, the last two included: an
// equipment inspection or an operating card running out is as much a due date as the others.
reports::ListReportDecl dueDates(const QString& table, const QString& vehicle, const std::vector<DueDate>& dates)
{
    reports::ListReportDecl d;
    // The registration always comes first, headed by the vehicle word passed in.
    d.columns.push_back({.heading = vehicle, .field = QStringLiteral("MATRICULE"), .width = 40});
    QStringList conditions;
    for (const DueDate& date : dates) {
        d.columns.push_back({.heading = QString::fromUtf8(date.heading), .field = QString::fromLatin1(date.field),
                             .align = Qt::AlignHCenter});
        // The SQL uses the field's lower-case name, for example "datevisite between :du and :au".
        conditions << QStringLiteral("%1 between :du and :au").arg(QString::fromLatin1(date.field).toLower());
    }
    // With two dates on remorque this reads: select * from remorque where datevisite between :du
    // and :au or dateassurance between :du and :au order by matricule.
    d.sql = QStringLiteral("select * from %1 where %2 order by matricule").arg(table, conditions.join(QStringLiteral(" or ")));
    return d;
}

} // namespace

reports::ListReportDecl truckDueDatesReport()
{
    reports::ListReportDecl d = dueDates(QStringLiteral("camion"), QStringLiteral("Camion"),
                                         {{"Date Visite", "DATEVISITE"},
                                          {"Date Assurance", "DATEASSURANCE"},
                                          {"Date  Taxe", "ECHEANCETAXE"},
                                          {"Date  Visite Matériel", "VISITEMATERIEL"},
                                          {"Date  Carte Expl.", "ECHEANCECARTE"}});
    d.command = QStringLiteral("echeances-camions");
    d.summary = QStringLiteral("camions ayant une échéance (visite, assurance, taxe, visite matériel, carte) dans la période");
    d.action = QStringLiteral("EtatGlobalEcheances");
    d.title = QStringLiteral("Etat des Echéances Camions");
    return d;
}

reports::ListReportDecl trailerDueDatesReport()
{
    reports::ListReportDecl d = dueDates(QStringLiteral("remorque"), QStringLiteral("Remorque"),
                                         {{"Date Visite", "DATEVISITE"},
                                          {"Date Assurance", "DATEASSURANCE"},
                                          {"Date  Taxe", "ECHEANCETAXE"},
                                          {"Date  Visite Matériel", "VISITEMATERIEL"}});
    d.command = QStringLiteral("echeances-remorques");
    d.summary = QStringLiteral("remorques ayant une échéance (visite, assurance, taxe, visite matériel) dans la période");
    d.action = QStringLiteral("EtatEcheancesRemorques");
    d.title = QStringLiteral("Etat des Echéances Remorques");
    return d;
}

} // namespace fleet
