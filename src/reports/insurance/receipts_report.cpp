/*
 * Declares the period's receipts list in landscape. The query on clifacture filters by DATELE, and
 * there are nine columns, five of them money. Each money column gets a sum, and all five sums
 * carry the caption "Totaux".
 */
#include "receipts_report.h"

namespace insurance {

reports::ListReportDecl receiptsReport()
{
    const QString money = QStringLiteral("# ##0.000");
    // Builds a right-aligned money column, 24 wide, with the shared three-decimal mask.
    const auto amount = [&](const char* heading, const char* field) {
        return reports::ListColumn{.heading = QString::fromUtf8(heading), .field = QString::fromLatin1(field),
                                   .mask = money, .width = 24, .align = Qt::AlignRight};
    };
    reports::ListReportDecl d;
    d.command = QStringLiteral("quittances");
    d.summary = QStringLiteral("quittances de la période : primes, taxes, frais, timbre et montant, avec leurs totaux");
    d.action = QStringLiteral("EtatQuittances");
    d.title = QStringLiteral("Etat des Quittances");
    d.landscape = true;
    // Both bounds are inclusive. Receipts of one day follow in receipt-number order.
    d.sql = QStringLiteral("select * from clifacture where datele between :du and :au order by datele, numquittance");
    d.columns = {
        {.heading = QStringLiteral("Date"), .field = QStringLiteral("DATELE"), .width = 20, .align = Qt::AlignHCenter},
        {.heading = QStringLiteral("N°Quittance"), .field = QStringLiteral("NUMQUITTANCE"), .width = 26},
        {.heading = QStringLiteral("N°Police"), .field = QStringLiteral("NUMEROPOLICE"), .width = 30},
        {.heading = QStringLiteral("Client"), .field = QStringLiteral("IDENTITE")},
        amount("Primes", "PRIMES"),
        amount("Taxes", "TAXE"),
        amount("Frais", "FRAISQUITTANCE"),
        amount("Timbre", "TIMBRE"),
        amount("Montant", "TOTAL"),
    };
    const QString caption = QStringLiteral("Totaux");
    // The sums follow the same field order as the five amount columns.
    for (const char* field : {"PRIMES", "TAXE", "FRAISQUITTANCE", "TIMBRE", "TOTAL"})
        d.sums.push_back({.caption = caption, .column = QString::fromLatin1(field)});
    return d;
}

} // namespace insurance
