/*
 * Builds the daily report screens: the list over the shared irapport dataset and the modal edit
 * screen of one report. declaration gathers the header fields, the expenses lines, the truck and
 * driver picks and the print buttons. Its rules callback then adds the figures row and the legs
 * grid. expensesGrid and legsGrid count on the expenses lines coming first in lineGrids and the
 * legs grid second. The two figure labels are found again by their object names, and both line
 * datasets come from TDataservice::shared.
 */
#include "daily_report_screens.h"

#include "client_select.h"
#include "columns.h"
#include "consumption.h"
#include "daily_report_print.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "db/dataset.h"
#include "document_print_action.h"
#include "driver_select.h"
#include "itinerary_select.h"
#include "line_grid.h"
#include "list_screen.h"
#include "money/millimes.h"
#include "truck_select.h"
#include "vehicle_lists.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

namespace r = col::rapportjournalier;
namespace l = col::rapportdetail;
namespace e = col::depensecamion;

// These object names are shared by addFigures and the label accessors; renaming one side leaves
// findChild returning null.
const QString consumptionName = QStringLiteral("LabelConsommation");
const QString totalName = QStringLiteral("LabelTotalDepenses");

// The truck chosen: a report not stored yet starts from its index; every report takes its
// standard consumption and, when it has one, its usual trailer.
DocPick truckPick()
{
    namespace c = col::camion;
    DocPick pick;
    pick.field = r::CAMION;
    pick.resolve = [](const QString& typed, QWidget* parent) { return resolveTruck(typed, parent); };
    pick.whenLeft = true;
    pick.keepsHeld = true;
    // The truck may stay empty; the report can be validated without one.
    pick.required = false;
    pick.apply = [](db::Dataset& header, const PickedRow& truck, const QVariant&) {
        // Only a report being inserted takes the truck's current index as its previous index; a
        // stored report keeps the one it was saved with.
        if (header.state() == db::Dataset::State::Insert)
            header.setValue(r::INDEXPRECEDENT, truck.value(c::INDEXKILOMETRE));
        header.setValue(r::CONSOMMATIONNORMALE, truck.value(c::CONSOMATAIONL100));
        // A truck with a blank trailer leaves the report's trailer as it is, rather than clearing
        // one already chosen.
        if (!truck.value(c::REMORQUE).toString().trimmed().isEmpty())
            header.setValue(r::REMORQUE, truck.value(c::REMORQUE));
    };
    return pick;
}

DocLines expensesLines(db::Dataset& expenses)
{
    DocLines lines;
    lines.dataset = &expenses;
    lines.headerField = r::NUMERO;
    lines.title = QStringLiteral("DEPENSES");
    lines.grid.columns = {{e::LIBELLEDEPENSE, QStringLiteral("Libéllé Dépense")}, {e::MONTANT, QStringLiteral("Montant")}};
    lines.grid.enterFields = {e::LIBELLEDEPENSE, e::MONTANT};
    // The expense label is the key field of the expenses grid.
    lines.grid.keyField = e::LIBELLEDEPENSE;
    return lines;
}

DocLines legLines(db::Dataset& legs)
{
    DocLines lines;
    lines.dataset = &legs;
    lines.headerField = r::NUMERO;
    lines.title = QStringLiteral("Rapport Journalier");
    lines.buttons = true;
    lines.grid.columns = {{l::LIEUDEPART, QStringLiteral("Lieu départ/Client")},
                          {l::LIEUARRIVEE, QStringLiteral("Lieu d'Arrivée/Client")},
                          {l::CLIENT, QStringLiteral("Client")},
                          {l::IDENTITE, QStringLiteral("Nom Client")},
                          {l::TRACTAGEREMNUM, QStringLiteral("Tractage Rem N°")},
                          {l::KILOMETRE, QStringLiteral("Kilomètre")},
                          {l::HEURE, QStringLiteral("Heure")},
                          {l::NUMITENERAIRE, QStringLiteral("N°It")},
                          {l::ITENERAIRE, QStringLiteral("ITENERAIRE")},
                          {l::KMNORMAL, QStringLiteral("Km Norm.")},
                          {l::TEMPSNORMAL, QStringLiteral("Temps Norm.")},
                          {l::OBSERVATIONS, QStringLiteral("Observations")}};
    // Enter skips the client's name and the itinerary's copied figures.
    lines.grid.enterFields = {l::LIEUDEPART, l::LIEUARRIVEE, l::CLIENT,       l::TRACTAGEREMNUM,
                              l::KILOMETRE,  l::HEURE,       l::NUMITENERAIRE, l::OBSERVATIONS};
    // The departure place is the key field of the legs grid.
    lines.grid.keyField = l::LIEUDEPART;
    LinePick client;
    client.field = l::CLIENT;
    client.resolve = [](const QString& typed, QWidget* parent) { return resolveClient(typed, parent); };
    // Picking a client copies its identity into the line's client name column.
    client.copy = {{col::client::IDENTITE, l::IDENTITE}};
    client.whenEmpty = true;
    // The itinerary pick copies the itinerary, its distance and its time into three columns that
    // the rules callback makes read-only.
    lines.picks = {client, itineraryPick(l::NUMITENERAIRE, {{col::iteneraire::ITENERAIRE, l::ITENERAIRE},
                                                            {col::iteneraire::DISTANCEKM, l::KMNORMAL},
                                                            {col::iteneraire::TEMPSNECESSAIRE, l::TEMPSNORMAL}})};
    return lines;
}

// The figure of the day, or nothing: a report whose index did not move shows no stale number.
QString consumptionText(const db::Dataset& reports)
{
    // With no open dataset or no current row, the label shows nothing.
    if (!reports.isOpen() || reports.currentRow() < 0)
        return {};
    // The distance is INDEXKM minus INDEXPRECEDENT, with the litres from GASOILLITRE; when
    // consumptionPer100 gives no figure, the text is empty.
    const std::optional<double> figure =
        consumptionPer100(reports.value(r::INDEXKM).toDouble() - reports.value(r::INDEXPRECEDENT).toDouble(),
                          reports.value(r::GASOILLITRE).toDouble());
    // Up to 15 significant digits with no trailing zeros: 27.5 shows as "27.5" and 30 as "30".
    return figure ? QString::number(*figure, 'g', 15) : QString();
}

QString expensesTotalText(const db::Dataset& expenses)
{
    // Each amount is turned into Millimes before it is added, so the sum is kept in Millimes
    // rather than in doubles. A closed dataset, no MONTANT field or no rows give a zero total,
    // still formatted.
    money::Millimes total;
    if (expenses.isOpen())
        if (const db::Field* amount = expenses.findField(e::MONTANT))
            for (int row = 0; row < expenses.rowCount(); ++row)
                total += money::Millimes::fromAmount(expenses.value(row, amount->index()).toDouble());
    return total.format(QStringLiteral("# ##0.000"));
}

// The two figures under the expenses, kept up as the report and its expenses change.
void addFigures(DocumentForm& form, db::Dataset& expenses)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* consumption = new QLabel;
    consumption->setObjectName(consumptionName);
    consumption->setMinimumWidth(120);
    auto* total = new QLabel;
    total->setObjectName(totalName);
    total->setMinimumWidth(120);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(new QLabel(QStringLiteral("Consom. Litre/100:")));
    layout->addWidget(consumption);
    layout->addStretch(1);
    layout->addWidget(new QLabel(QStringLiteral("Total Dépenses")));
    layout->addWidget(total);
    form.addWidget(row);

    db::Dataset& reports = form.dataset();
    // The lambdas hold references to the two datasets. Each connection uses its label as context,
    // so it is dropped when the label is destroyed.
    const auto showConsumption = [consumption, &reports] { consumption->setText(consumptionText(reports)); };
    const auto showTotal = [total, &expenses] { total->setText(expensesTotalText(expenses)); };
    // A change to a row's values and a move to another row both call for the figure again.
    for (auto signal : {&db::Dataset::rowChanged, &db::Dataset::currentRowChanged})
        QObject::connect(&reports, signal, consumption, showConsumption);
    QObject::connect(&reports, &db::Dataset::stateChanged, consumption, showConsumption);
    QObject::connect(&reports, &db::Dataset::wasReset, consumption, showConsumption);
    // The total is recomputed when the expenses change state, are reread or lose rows.
    QObject::connect(&expenses, &db::Dataset::stateChanged, total, showTotal);
    QObject::connect(&expenses, &db::Dataset::wasReset, total, showTotal);
    QObject::connect(&expenses, &db::Dataset::rowsRemoved, total, showTotal);
    // Both labels are filled once here, so they are correct before the first signal arrives.
    showConsumption();
    showTotal();
}

DocumentDecl declaration(db::Dataset& expenses, db::Dataset& legs)
{
    DocumentDecl d;
    d.className = QStringLiteral("Tfrmrapportjournaliermaj");
    d.caption = QStringLiteral("Rapport Journalier");
    d.sections = {{QStringLiteral("Rapport Journalier"), 4,
                   {numberField(QStringLiteral("N°Rapport"), r::NUMERO),
                    dateField(QStringLiteral("Date"), r::DATELE),
                    textField(QStringLiteral("Camion"), r::CAMION),
                    shownField(QStringLiteral("Consom. \n/100km"), r::CONSOMMATIONNORMALE),
                    textField(QStringLiteral("Chauffeur"), r::CHAUFFEUR),
                    copiedField(QString(), r::NOMCHAUFFEUR),
                    copiedField(QStringLiteral("CIN"), r::CIN),
                    copiedField(QStringLiteral("Tél."), r::TELEPHONE),
                    numberField(QStringLiteral("Cart:"), r::CARTE),
                    numberField(QStringLiteral("Gasoil en L:"), r::GASOILLITRE),
                    numberField(QStringLiteral("Gasoil en DT:"), r::GASOILTND),
                    numberField(QStringLiteral("Ticket:"), r::TICKET),
                    shownField(QStringLiteral("Index Précedent:"), r::INDEXPRECEDENT),
                    numberField(QStringLiteral("Index Compteur:"), r::INDEXKM),
                    shownField(QStringLiteral("Remorque"), r::REMORQUE)}}};
    d.lines = expensesLines(expenses);
    // Picking a driver puts his name into NOMCHAUFFEUR and copies his CIN and telephone.
    d.picks = {truckPick(), driverPick(r::CHAUFFEUR, r::NOMCHAUFFEUR, {{col::personnel::CIN, r::CIN},
                                                                         {col::personnel::TELEPHONE, r::TELEPHONE}})};
    // The print buttons find the report to print by its number.
    d.prints = documentPrintButtons(fleet::dailyReportPrint(), r::NUMERO);
    // The callback keeps references to the two shared datasets, which must outlive the form.
    d.rules = [&expenses, &legs](DocumentForm& form) {
        addFigures(form, expenses);
        // This grid is added after the expenses lines, which puts it second in lineGrids.
        LineGrid* grid = form.addLines(legLines(legs));
        // The trailer column offers the stored trailer plates, sorted by plate.
        grid->setChoices(l::TRACTAGEREMNUM, storedValues(QStringLiteral("select matricule from remorque order by matricule")));
        for (QLatin1String copied : {l::ITENERAIRE, l::KMNORMAL, l::TEMPSNORMAL})
            grid->setColumnReadOnly(copied);
    };
    return d;
}

} // namespace

// The expense and leg datasets are the shared ones from TDataservice, fetched before the base
// class is built.
Tfrmrapportjournaliermaj::Tfrmrapportjournaliermaj(db::Dataset& reports, QWidget* parent)
    : EditScreen(reports, declaration(TDataservice::shared(ds::IdepensesCamion), TDataservice::shared(ds::irapportdetail)),
                 parent, QStringLiteral("Valider"), QStringLiteral("Fermer"))
{
    setObjectName(QStringLiteral("Tfrmrapportjournaliermaj"));
    resize(1000, 700);
}

LineGrid* Tfrmrapportjournaliermaj::expensesGrid() const
{
    // Index 0 is the expenses grid from d.lines; index 1 is the legs grid that the rules callback
    // adds.
    return form()->lineGrids().at(0);
}

LineGrid* Tfrmrapportjournaliermaj::legsGrid() const
{
    return form()->lineGrids().at(1);
}

QLabel* Tfrmrapportjournaliermaj::consumptionLabel() const
{
    // Found by the object name that addFigures set; null if no such label exists.
    return findChild<QLabel*>(consumptionName);
}

QLabel* Tfrmrapportjournaliermaj::expensesTotalLabel() const
{
    return findChild<QLabel*>(totalName);
}

ListScreen* createDailyReportList(QWidget* parent)
{
    db::Dataset& reports = TDataservice::shared(ds::irapport);
    ListScreenDecl decl;
    decl.className = QStringLiteral("TFrmrapportjournalier");
    decl.caption = QStringLiteral("Rapports Journaliers");
    decl.title = QStringLiteral("<<<<   Rapports Journaliers  >>>>");
    decl.dataset = ds::irapport;
    decl.table = r::table;
    decl.columns = {{r::NUMERO, QStringLiteral("N°Rapport")},     {r::DATELE, QStringLiteral("Date")},
                    {r::CAMION, QStringLiteral("Camion")},         {r::CHAUFFEUR, QStringLiteral("Chauffeur")},
                    {r::INDEXKM, QStringLiteral("Index Compteur")}, {r::REMORQUE, QStringLiteral("Remorque")},
                    {r::GASOILTND, QStringLiteral("Montant Gasoil")}};
    // Each search gives its caption, the field searched and the order of the rows, most recent
    // first within its group.
    decl.searches = {{QStringLiteral("N°Rapport"), QStringLiteral("Numero"), QStringLiteral("Numero DESC")},
                     {QStringLiteral("Date"), QStringLiteral("Datele"), QStringLiteral("Datele,numero DESC")},
                     {QStringLiteral("Camion"), QStringLiteral("Camion"), QStringLiteral("Camion,Datele DESC")},
                     {QStringLiteral("Chauffeur"), QStringLiteral("Chauffeur"), QStringLiteral("Chauffeur,Datele DESC")}};
    decl.documentList = true;
    decl.appendNew = true;
    decl.rowNoun = QStringLiteral("rapport|rapports");
    // The number is the key used to find a report again after it is reread.
    decl.rereadKey = r::NUMERO;
    decl.closeCaption = QStringLiteral("Quitter");
    // Every edit screen works on the same shared irapport dataset as the list.
    decl.editScreen = [&reports](QWidget* p) { return new Tfrmrapportjournaliermaj(reports, p); };
    auto* list = new ListScreen(decl, reports, parent);
    // The list gets the same print buttons as the edit screen, again keyed by the report number.
    addDocumentPrintButtons(*list, fleet::dailyReportPrint(), r::NUMERO);
    return list;
}
