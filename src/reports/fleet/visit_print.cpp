/*
 * Declares the printed inspection visit once and hands out that one declaration. The header pairs
 * are read from the VISITEMATERIEL row and the control lines from VISITEMATERIELDETAIL, and both
 * queries are keyed by the same :numero.
 */
#include "visit_print.h"

#include "driver_field.h"

namespace fleet {

namespace {

// Only visitPrint calls this, so the declaration is built a single time.
reports::DocumentPrintDecl makeDecl()
{
    reports::DocumentPrintDecl d;
    d.command = QStringLiteral("visite-materiel");
    d.summary = QStringLiteral("la fiche d'une visite matériel : le camion, le chauffeur et les contrôles faits");
    d.title = QStringLiteral("Visite Matériel");
    d.heading = QStringLiteral("Visite Matériel N° %1");
    d.headerSql = QStringLiteral("select * from VISITEMATERIEL where numero = :numero");
    d.unknown = QStringLiteral("visite matériel inconnue : %1");
    d.headerColumns = 2;
    // Every pair names a column except the driver's, which takes its value from
    // driverCodeAndName(). The odometer index is the one figure with a mask, "# ##0", which has no
    // decimals.
    d.header = {{.label = QStringLiteral("Date :"), .field = QStringLiteral("DATELE")},
                {.label = QStringLiteral("Chauffeur:"), .value = driverCodeAndName()},
                {.label = QStringLiteral("Lieu:"), .field = QStringLiteral("LIEU")},
                {.label = QStringLiteral("Camion:"), .field = QStringLiteral("CAMION")},
                {.label = QStringLiteral("Parc:"), .field = QStringLiteral("PARC")},
                {.label = QStringLiteral("Nb.Heure:"), .field = QStringLiteral("NBHEURE")},
                {.label = QStringLiteral("Responsable:"), .field = QStringLiteral("RESPONSABLE")},
                {.label = QStringLiteral("Index Compteur:"), .field = QStringLiteral("INDEXCOMPTEUR"),
                 .mask = QStringLiteral("# ##0")}};
    // Sorting by LG gives the controls in the order of their line numbers rather than whatever
    // order the server returns.
    d.linesSql = QStringLiteral("select * from VISITEMATERIELDETAIL where numero = :numero order by lg");
    // Only the control type has a width (75); Observations has none set.
    d.lines = {{.heading = QStringLiteral("Type Contrôle"), .field = QStringLiteral("TYPECONTROLE"), .width = 75},
               {.heading = QStringLiteral("Observations"), .field = QStringLiteral("OBSERVATIONS")}};
    return d;
}

} // namespace

const reports::DocumentPrintDecl& visitPrint()
{
    // The function-local static is built on the first call only. Every later call returns that
    // same object.
    static const reports::DocumentPrintDecl decl = makeDecl();
    return decl;
}

} // namespace fleet
