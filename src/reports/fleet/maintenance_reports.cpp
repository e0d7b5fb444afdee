#include "maintenance_reports.h"

namespace fleet {

using reports::amountColumn;
using reports::dateColumn;
using reports::textColumn;

namespace {

// The programme lists read the same columns; the due date or km orders each truck's rows.
const QString programmeSelect = QStringLiteral(
    "select c.matricule, c.indexkilometre, p.article, p.libellearticle, p.actionafaire, p.dureejour, p.nbkm, "
    "p.datedernierchangement, p.kmdernierchangement, p.datedernierchangement + p.dureejour as dateprevue "
    "from camionprogram p join camion c on c.matricule = p.camion ");

// "Nombre de Km" alone: the dialog's dates mean nothing to this list.
} // namespace

reports::ListReportDecl truckExpensesReport()
{
    reports::ListReportDecl d;
    d.command = QStringLiteral("depenses-camions");
    d.summary = QStringLiteral("dépenses d'entretien des camions dans la période, avec les totaux");
    d.action = QStringLiteral("EtatDepensesGlobales");
    d.title = QStringLiteral("Etat des Dépenses d'Entretiens des  Camions");
    // between includes both ends, so records dated :du or :au are listed.
    d.sql = QStringLiteral("select numero, datele, camion, libelle, mainoeuvre, montant from entretien "
                           "where datele between :du and :au order by numero");
    d.columns = {dateColumn("Date", "DATELE"), textColumn("Camion", "CAMION", 34),
                 textColumn("Libellé", "LIBELLE"), amountColumn("M. d'Oeuvre", "MAINOEUVRE"),
                 amountColumn("Montant Piec. TTC", "MONTANT", 38)};
    // The same caption appears twice because there is one total per summed column: labour, then
    // parts.
    d.sums = {{.caption = QStringLiteral("Totaux"), .column = QStringLiteral("MAINOEUVRE")},
              {.caption = QStringLiteral("Totaux"), .column = QStringLiteral("MONTANT")}};
    return d;
}

reports::ListReportDecl oneTruckExpensesReport()
{
    reports::ListReportDecl d;
    d.command = QStringLiteral("depenses-camion");
    d.summary = QStringLiteral("dépenses d'entretien d'un camion dans la période, avec les totaux");
    d.action = QStringLiteral("EtatDepensesCamion");
    d.title = QStringLiteral("Etat des Dépenses Camion");
    // The filter is required and binds :camion; its condition begins with and so that it follows
    // the period test. nameSql looks the truck up by :code, and unknown holds the message pattern
    // for a code that is not found.
    d.filters = {{.option = QStringLiteral("camion"), .kind = reports::OptionKind::Text, .required = true,
                  .valueName = QStringLiteral("MATRICULE"), .condition = QStringLiteral("and camion = :camion"),
                  .label = QStringLiteral("Camion:"),
                  .nameSql = QStringLiteral("select matricule from camion where matricule = :code"),
                  .unknown = QStringLiteral("camion inconnu : %1")}};
    // The truck column is dropped, since the whole list is about one truck.
    d.sql = QStringLiteral("select numero, datele, libelle, mainoeuvre, montant from entretien "
                           "where datele between :du and :au /*filters*/ order by numero");
    d.columns = {dateColumn("Date", "DATELE"), textColumn("Libellé", "LIBELLE"),
                 amountColumn("M.Oeuvre", "MAINOEUVRE"), amountColumn("Montant TTC", "MONTANT")};
    d.sums = {{.caption = QStringLiteral("Totaux"), .column = QStringLiteral("MAINOEUVRE")},
              {.caption = QStringLiteral("Totaux"), .column = QStringLiteral("MONTANT")}};
    return d;
}

reports::ListReportDecl programmeByDateReport()
{
    reports::ListReportDecl d;
    d.command = QStringLiteral("programme-entretien-date");
    d.summary = QStringLiteral("programme d'entretien préventif échu dans la période (dernier changement + durée)");
    d.action = QStringLiteral("EtatProgrammesDate");
    d.title = QStringLiteral("Programme d'Entretien Préventif/Date");
    // A row whose last change is on day D with dureejour 90 falls due on D + 90, and it is listed
    // when that day lies in the period.
    d.sql = programmeSelect +
            QStringLiteral("where p.datedernierchangement + p.dureejour between :du and :au "
                           "order by c.matricule, p.datedernierchangement + p.dureejour, p.article");
    // DATEPREVUE is the alias computed in the shared select.
    d.columns = {dateColumn("Date", "DATEPREVUE"), textColumn("Camion", "MATRICULE", 34),
                 textColumn("Article", "ARTICLE", 28), textColumn("Libellé Article", "LIBELLEARTICLE"),
                 textColumn("Action à Faire", "ACTIONAFAIRE", 40)};
    return d;
}

reports::ListReportDecl programmeByKmReport()
{
    reports::ListReportDecl d;
    d.command = QStringLiteral("programme-entretien-km");
    d.summary = QStringLiteral("programme d'entretien préventif échu à l'index du camion plus K km");
    d.action = QStringLiteral("EtatProgrammesKm");
    d.title = QStringLiteral("Programme d'Entretien Préventif/Km");
    // This list has no period, and its SQL uses neither :du nor :au.
    d.dates = reports::ListDates::None;
    // K is a required integer bound as :km.
    d.filters = {{.option = QStringLiteral("km"), .kind = reports::OptionKind::Integer, .required = true,
                  .valueName = QStringLiteral("K"), .label = QStringLiteral("Nbr Km")}};
    // With a last change at 100000 km and nbkm 15000, the row is due at 115000. A truck indexed
    // 112000 is listed with K 5000, because 117000 is at least 115000, but not with K 2000, which
    // gives 114000. Rows already overdue are listed even with K 0.
    d.sql = programmeSelect +
            QStringLiteral("where p.kmdernierchangement + p.nbkm <= c.indexkilometre + :km "
                           "order by c.matricule, p.kmdernierchangement + p.nbkm, p.article");
    d.columns = {textColumn("Camion", "MATRICULE", 34),
                 {.heading = QStringLiteral("Index Km"), .field = QStringLiteral("INDEXKILOMETRE"), .width = 22,
                  .align = Qt::AlignHCenter},
                 textColumn("Article", "ARTICLE", 28), textColumn("Libellé Article", "LIBELLEARTICLE"),
                 textColumn("Action à Faire", "ACTIONAFAIRE", 40)};
    return d;
}

} // namespace fleet
