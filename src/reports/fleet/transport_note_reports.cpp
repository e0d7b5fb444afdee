#include "transport_note_reports.h"

namespace fleet {

namespace {

using reports::amountColumn;
using reports::dateColumn;
using reports::textColumn;

// The amounts are the note's computed columns (db/schema): HTAXE less the discount, MTVA, TOTAL.
QString notesSelect(const QString& more = {})
{
    return QStringLiteral("select * from bontransport where datele between :du and :au %1 /*filters*/ "
                          "order by datele, numero")
        .arg(more);
}

// A note counts as not invoiced while it has no invoice number.
const QString notInvoiced = QStringLiteral("and nfacture is null");

reports::ListFilter clientFilter()
{
    // The client code is an integer bound as :client, and nameSql reads the client's identite.
    // notesToInvoiceReport replaces that lookup with its own.
    return {.option = QStringLiteral("client"), .kind = reports::OptionKind::Integer, .required = true,
            .condition = QStringLiteral("and client = :client"), .label = QStringLiteral("Client:"),
            .nameSql = QStringLiteral("select identite from client where client = :code"),
            .unknown = QStringLiteral("client inconnu : %1")};
}

// "Total HT", "TVA" and "Total TTC" under the "Total" column; the global lists say "Total".
std::vector<reports::ListSum> sums(const QString& htCaption, const QString& vatCaption = QStringLiteral("TVA"),
                                   const QString& ttcCaption = QStringLiteral("Total TTC"))
{
    const QString under = QStringLiteral("HTAXE");
    // All three totals sit under HTAXE. The first names only its column, as the expense totals do.
    // The VAT and TTC totals take their values from MTVA and TOTAL.
    return {{.caption = htCaption, .column = under},
            {.caption = vatCaption, .column = under, .value = reports::col(QStringLiteral("MTVA"))},
            {.caption = ttcCaption, .column = under, .value = reports::col(QStringLiteral("TOTAL"))}};
}

std::vector<reports::ListColumn> quantityPriceTotal(const QString& totalHeading = QStringLiteral("Total"))
{
    // Quantity, price and the pre-tax amount always come as the last three columns, with widths
    // 22, 26 and 30.
    return {amountColumn(QStringLiteral("Qté"), QStringLiteral("QUANTITE"), 22),
            amountColumn(QStringLiteral("Prix"), QStringLiteral("PRIX"), 26),
            amountColumn(totalHeading, QStringLiteral("HTAXE"), 30)};
}

reports::ListReportDecl globalList(bool onlyNotInvoiced)
{
    reports::ListReportDecl d;
    d.title = onlyNotInvoiced ? QStringLiteral("Etat des Bons de Transport non Facturés")
                              : QStringLiteral("Etat des Bons de Transport");
    d.sql = notesSelect(onlyNotInvoiced ? notInvoiced : QString());
    // The heading "Cmion" is printed as written. The order matters: clientList removes the column
    // at index 3, which is NOMCLIENT here.
    d.columns = {dateColumn(QStringLiteral("Date"), QStringLiteral("DATELE")),
                 textColumn(QStringLiteral("Cmion"), QStringLiteral("MATRICULE"), 32),
                 textColumn(QStringLiteral("Chauffeur"), QStringLiteral("NOMCHAUFFEUR"), 40),
                 textColumn(QStringLiteral("Client"), QStringLiteral("NOMCLIENT")),
                 textColumn(QStringLiteral("Service"), QStringLiteral("LIBELLESERVICE"))};
    // Appending these gives eight columns, with HTAXE last.
    for (reports::ListColumn& c : quantityPriceTotal())
        d.columns.push_back(c);
    d.sums = sums(QStringLiteral("Total"));
    d.landscape = true;
    return d;
}

reports::ListReportDecl clientList(bool onlyNotInvoiced)
{
    // The copy keeps the title, SQL, columns and landscape layout of the matching global list.
    reports::ListReportDecl d = globalList(onlyNotInvoiced);
    d.filters = {clientFilter()};
    // If a column is inserted before NOMCLIENT in globalList, this erase removes the wrong one.
    d.columns.erase(d.columns.begin() + 3); // the client is in the header
    // This replaces the global totals, so only the first caption changes to Total HT.
    d.sums = sums(QStringLiteral("Total HT"));
    return d;
}

} // namespace

reports::ListReportDecl transportNotesReport()
{
    // false leaves the SQL without the nfacture test, so invoiced notes are listed too.
    reports::ListReportDecl d = globalList(false);
    d.command = QStringLiteral("bons-transport");
    d.summary = QStringLiteral("bons de transport de la période, avec leurs totaux tels que la facture les comptera");
    d.action = QStringLiteral("EtatBonsTransport");
    return d;
}

reports::ListReportDecl transportNotesNotInvoicedReport()
{
    reports::ListReportDecl d = globalList(true);
    d.command = QStringLiteral("bons-transport-non-factures");
    d.summary = QStringLiteral("bons de transport non facturés de la période, avec leurs totaux");
    d.action = QStringLiteral("EtatBonsTransportNonFactures");
    return d;
}

reports::ListReportDecl clientNotesReport()
{
    reports::ListReportDecl d = clientList(false);
    d.command = QStringLiteral("bons-transport-client");
    d.summary = QStringLiteral("bons de transport d'un client dans la période, avec leurs totaux");
    d.action = QStringLiteral("EtatBonsTransportClient");
    return d;
}

reports::ListReportDecl clientNotesNotInvoicedReport()
{
    reports::ListReportDecl d = clientList(true);
    d.command = QStringLiteral("bons-transport-client-non-factures");
    d.summary = QStringLiteral("bons de transport non facturés d'un client dans la période, avec leurs totaux");
    d.action = QStringLiteral("EtatBonsTransportClientNonFactures");
    return d;
}

reports::ListReportDecl truckNotesReport()
{
    reports::ListReportDecl d;
    d.command = QStringLiteral("bons-transport-camion");
    d.summary = QStringLiteral("bons de transport d'un camion dans la période, avec leurs totaux");
    d.action = QStringLiteral("EtatActivitesCamion");
    d.title = QStringLiteral("Etat des Bons de Transport");
    // The truck code is matched against the note's matricule column and bound as :camion.
    d.filters = {{.option = QStringLiteral("camion"), .kind = reports::OptionKind::Text, .required = true,
                  .valueName = QStringLiteral("MATRICULE"), .condition = QStringLiteral("and matricule = :camion"),
                  .label = QStringLiteral("Camion:"),
                  .nameSql = QStringLiteral("select matricule from camion where matricule = :code"),
                  .unknown = QStringLiteral("camion inconnu : %1")}};
    d.sql = notesSelect();
    // There is no truck column, since the truck is fixed by the filter.
    d.columns = {dateColumn(QStringLiteral("Date"), QStringLiteral("DATELE")),
                 textColumn(QStringLiteral("Client"), QStringLiteral("NOMCLIENT")),
                 textColumn(QStringLiteral("Chauffeur"), QStringLiteral("NOMCHAUFFEUR"), 40),
                 textColumn(QStringLiteral("Service"), QStringLiteral("LIBELLESERVICE"))};
    for (reports::ListColumn& c : quantityPriceTotal())
        d.columns.push_back(c);
    d.sums = sums(QStringLiteral("Total HT"));
    d.landscape = true;
    return d;
}

reports::ListReportDecl driverNotesReport()
{
    reports::ListReportDecl d;
    d.command = QStringLiteral("bons-transport-chauffeur");
    d.summary = QStringLiteral("bons de transport d'un chauffeur dans la période, avec ses primes transpalette");
    d.title = QStringLiteral("Etat des Bons de Transport");
    // The driver is matched on the note's chauffeur column, and the name comes from
    // personnel.nomprenom.
    d.filters = {{.option = QStringLiteral("chauffeur"), .kind = reports::OptionKind::Text, .required = true,
                  .valueName = QStringLiteral("C"), .condition = QStringLiteral("and chauffeur = :chauffeur"),
                  .label = QStringLiteral("Chauffeur:"),
                  .nameSql = QStringLiteral("select nomprenom from personnel where matricule = :code"),
                  .unknown = QStringLiteral("chauffeur inconnu : %1")}};
    d.sql = notesSelect();
    d.columns = {dateColumn(QStringLiteral("Date"), QStringLiteral("DATELE")),
                 textColumn(QStringLiteral("Client"), QStringLiteral("NOMCLIENT")),
                 textColumn(QStringLiteral("Camion"), QStringLiteral("MATRICULE"), 32),
                 textColumn(QStringLiteral("Service"), QStringLiteral("LIBELLESERVICE"))};
    for (reports::ListColumn& c : quantityPriceTotal())
        d.columns.push_back(c);
    // The pallet-truck bonus column comes after the HT total, so it stays outside the three HTAXE
    // totals.
    d.columns.push_back(amountColumn(QStringLiteral("P.Transp."), QStringLiteral("PRIMETRANSPALETTE"), 24));
    d.sums = sums(QStringLiteral("Total HT"));
    // A fourth total sits under its own column, after the HT, VAT and TTC totals.
    d.sums.push_back({.caption = QStringLiteral("Total Primes Transpalette"),
                      .column = QStringLiteral("PRIMETRANSPALETTE")});
    d.landscape = true;
    return d;
}

reports::ListReportDecl notesToInvoiceReport()
{
    reports::ListReportDecl d;
    d.command = QStringLiteral("bons-a-facturer");
    d.summary = QStringLiteral("bons de transport non facturés d'un client, tels que sa facture les comptera");
    d.action = QStringLiteral("EtatBonsAFacturer");
    d.title = QStringLiteral("Bons de Transport Non Facturés");
    d.printedOn = true;
    reports::ListFilter client = clientFilter();
    // The name line joins the client number and its identity with two spaces: client 42 prints as
    // "42" and two spaces, then its identite.
    client.nameSql = QStringLiteral("select cast(client as varchar(12)) || '  ' || identite from client "
                                    "where client = :code");
    d.filters = {client};
    d.sql = notesSelect(notInvoiced);
    // This list uses its own column order: order number, file, date, service, quantity, unit
    // price, invoiced VAT rate and HT amount.
    d.columns = {textColumn(QStringLiteral("Ordre N°"), QStringLiteral("ORDREDEMISSION"), 24),
                 textColumn(QStringLiteral("Dossier N"), QStringLiteral("NUMERODOSSIER"), 26),
                 dateColumn(QStringLiteral("Date"), QStringLiteral("DATELE"), 20),
                 textColumn(QStringLiteral("Désignation Service"), QStringLiteral("LIBELLESERVICE")),
                 amountColumn(QStringLiteral("Qté"), QStringLiteral("QUANTITE"), 18),
                 amountColumn(QStringLiteral("P.U.HT"), QStringLiteral("PRIX"), 22),
                 {.heading = QStringLiteral("TVA"), .field = QStringLiteral("TVAFACTUREE"), .width = 10,
                  .align = Qt::AlignRight},
                 amountColumn(QStringLiteral("Total HT"), QStringLiteral("HTAXE"), 26)};
    // Only the HT and VAT captions change here; the TTC total keeps its default caption.
    d.sums = sums(QStringLiteral("TOTAL HT"), QStringLiteral("Tva"));
    return d;
}

} // namespace fleet
