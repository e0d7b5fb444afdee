/*
 * Declares the claims list: its command name, the action it is bound to, its title, a period query
 * on sinistre, its columns, and a single sum over the claim amounts.
 */
#include "claims_report.h"


namespace insurance {

reports::ListReportDecl claimsReport()
{
    reports::ListReportDecl d;
    d.command = QStringLiteral("sinistres");
    d.summary = QStringLiteral("sinistres déclarés dans la période, avec le total de leurs montants");
    d.action = QStringLiteral("EtatSinistres");
    d.title = QStringLiteral("Etat des Sinistres");
    // BETWEEN includes both :du and :au. Sorting by number after date gives claims of the same day
    // a fixed order.
    d.sql = QStringLiteral("select * from sinistre where datesinistre between :du and :au order by datesinistre, numero");
    d.columns = {
        {.heading = QStringLiteral("Date"), .field = QStringLiteral("DATESINISTRE"), .width = 22, .align = Qt::AlignHCenter},
        {.heading = QStringLiteral("Client"), .field = QStringLiteral("NOMCLIENT")},
        {.heading = QStringLiteral("Police"), .field = QStringLiteral("POLICE"), .width = 32},
        {.heading = QStringLiteral("Mode"), .field = QStringLiteral("MODEREGLEMENT"), .width = 26},
        {.heading = QStringLiteral("Date Regl."), .field = QStringLiteral("DATEREGLEMENT"), .width = 22,
         .align = Qt::AlignHCenter},
        {.heading = QStringLiteral("Montant"), .field = QStringLiteral("MONTANT"), .mask = QStringLiteral("# ##0.000"),
         .width = 28, .align = Qt::AlignRight},
    };
    // MONTANT is the one column with a money mask and the one column summed.
    d.sums = {{.caption = QStringLiteral("Total Sinistres"), .column = QStringLiteral("MONTANT")}};
    return d;
}

} // namespace insurance
