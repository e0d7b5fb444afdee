/*
 * Declares the printed cash sheet once. The header comes from the feuillecaisse row with its
 * dates, payment and amount paid. The lines are the clifacture receipts attached to the sheet, in
 * receipt-number order. A totals block then sums the premiums and the receipt amounts. Both
 * queries bind the same :numero: the sheet's number in the header and NUMEROFEUILLE in the lines.
 */
#include "cash_sheet_print.h"

namespace insurance {

namespace {

reports::DocumentPrintDecl makeDecl()
{
    // One mask with three decimals and space grouping serves the amount paid, the five amount
    // columns and both totals.
    const QString money = QStringLiteral("# ##0.000");
    reports::DocumentPrintDecl d;
    d.command = QStringLiteral("feuille-caisse");
    d.summary = QStringLiteral("une feuille de caisse : son paiement à la compagnie, ses quittances et leur total");
    d.title = QStringLiteral("Feuille de Caisse");
    d.heading = QStringLiteral("Feuille de Caisse N°: %1");
    d.headerSql = QStringLiteral("select * from feuillecaisse where numero = :numero");
    d.unknown = QStringLiteral("feuille de caisse inconnue : %1");
    // The sheet prints in landscape, which gives room for its ten line columns.
    d.landscape = true;
    d.header = {{.label = QStringLiteral("Date :"), .field = QStringLiteral("DATELE")},
                {.label = QStringLiteral("N°Bordereau Compagnie:"), .field = QStringLiteral("NUMEROBORDEREAU")},
                {.label = QStringLiteral("Quittances du:"), .field = QStringLiteral("DU")},
                {.label = QStringLiteral("Au:"), .field = QStringLiteral("AU")},
                {.label = QStringLiteral("Mode de Paiement:"), .field = QStringLiteral("MODEPAIEMENT")},
                {.label = QStringLiteral("Compte:"), .field = QStringLiteral("COMPTE")},
                {.label = QStringLiteral("Date Paiement:"), .field = QStringLiteral("DATEPAIEMENT")},
                {.label = QStringLiteral("Montant Payé:"), .field = QStringLiteral("TOTALPAIEMENT"), .mask = money}};
    // Receipts belong to a sheet through NUMEROFEUILLE, so :numero here is the sheet number, not a
    // receipt number.
    d.linesSql = QStringLiteral("select * from clifacture where numerofeuille = :numero order by numquittance");
    // amount builds the five right-aligned money columns, each 24 wide. It captures money by
    // reference and is only used inside this function.
    const auto amount = [&](const char* heading, const char* field) {
        return reports::ListColumn{.heading = QString::fromUtf8(heading), .field = QString::fromLatin1(field),
                                   .mask = money, .width = 24, .align = Qt::AlignRight};
    };
    // Client is the only line column with no width set.
    d.lines = {{.heading = QStringLiteral("N°Quittance"), .field = QStringLiteral("NUMQUITTANCE"), .width = 26},
               {.heading = QStringLiteral("Date"), .field = QStringLiteral("DATELE"), .width = 22,
                .align = Qt::AlignHCenter},
               {.heading = QStringLiteral("N°Police"), .field = QStringLiteral("NUMEROPOLICE"), .width = 30},
               {.heading = QStringLiteral("Client"), .field = QStringLiteral("IDENTITE")},
               {.heading = QStringLiteral("Branche"), .field = QStringLiteral("BRANCHE"), .width = 28},
               amount("Primes", "PRIMES"),
               amount("Taxes", "TAXE"),
               amount("Frais", "FRAISQUITTANCE"),
               amount("Timbre", "TIMBRE"),
               amount("Montant", "TOTAL")};
    reports::DocPrintBlock totals;
    totals.width = 90;
    // Only PRIMES and TOTAL are summed. Taxes, fees and stamp are shown per line but not totalled
    // on the sheet.
    totals.pairs = {{.label = QStringLiteral("Total Primes:"), .sum = reports::col(QStringLiteral("PRIMES")), .mask = money},
                    {.label = QStringLiteral("Total Quittances:"), .sum = reports::col(QStringLiteral("TOTAL")),
                     .mask = money}};
    d.blocks = {totals};
    return d;
}

} // namespace

const reports::DocumentPrintDecl& cashSheetPrint()
{
    // The declaration is built on the first call; every later call returns the same object.
    static const reports::DocumentPrintDecl decl = makeDecl();
    return decl;
}

} // namespace insurance
