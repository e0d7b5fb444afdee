/*
 * Builds the subscription-contract list over the shared icontrat dataset and the edit screen it
 * opens for a contract, with the client reports under Imprimer. The edit screen's client pick
 * copies the client's name. The check on the Du N° and Au N° range is in the dataset rules, not in
 * these screens.
 */
#include "contract_screens.h"

#include "client_parts.h"
#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "edit_screen.h"
#include "list_screen.h"

namespace c = col::contratabonnement;

// Each call makes a new screen on the given dataset, sized 480 by 320, with Valider and Fermer
// buttons.
EditScreen* createContractEdit(db::Dataset& contracts, QWidget* parent)
{
    DocumentDecl d;
    d.className = QStringLiteral("TfrmcontratabonnementMaj");
    d.caption = QStringLiteral("Contrat d'Abonnement");
    d.sections = {{QString(), 1,
                   {numberField(QStringLiteral("N°"), c::NUMERO), dateField(QStringLiteral("Date "), c::DATELE),
                    numberField(QStringLiteral("Client"), c::CLIENT),
                    copiedField(QStringLiteral("Raison Sociale"), c::NOMCLIENT),
                    numberField(QStringLiteral("Du N°"), c::DEBUT), numberField(QStringLiteral("Au N°"), c::FIN),
                    textField(QStringLiteral("N°Police"), c::NUMPOLICE)}}};
    d.picks = {insuranceClientPick(c::CLIENT, c::NOMCLIENT)};
    auto* screen = new EditScreen(contracts, d, parent, QStringLiteral("Valider"), QStringLiteral("Fermer"));
    screen->resize(480, 320);
    return screen;
}

ListScreen* createContractList(QWidget* parent)
{
    db::Dataset& contracts = TDataservice::shared(ds::icontrat);
    ListScreenDecl decl;
    decl.className = QStringLiteral("Tfrmcontratabonnement");
    decl.caption = QStringLiteral("Contrats Abonnements");
    decl.title = QStringLiteral("Contrats d'Abonnements");
    decl.dataset = ds::icontrat;
    decl.table = c::table;
    decl.columns = {{c::NUMERO, QStringLiteral("N°")},         {c::DATELE, QStringLiteral("Date")},
                    {c::CLIENT, QStringLiteral("Client")},     {c::NOMCLIENT, QStringLiteral("Nom Client")},
                    {c::NUMPOLICE, QStringLiteral("N°Police")}, {c::DEBUT, QStringLiteral("Du N°")},
                    {c::FIN, QStringLiteral("Au N°")}};
    // Ties in the client search fall back to the highest number first. The name and policy
    // searches sort descending on their own column.
    decl.searches = {
        {QStringLiteral("N°"), QStringLiteral("numero"), QStringLiteral("numero DESC")},
        {QStringLiteral("Date"), QStringLiteral("Datele"), QStringLiteral("Datele,numero DESC")},
        {QStringLiteral("Client"), QStringLiteral("Client"), QStringLiteral("Client,Numero DESC")},
        {QStringLiteral("Nom Client"), QStringLiteral("Nomclient"), QStringLiteral("Nomclient DESC")},
        {QStringLiteral("N°Police"), QStringLiteral("NumPolice"), QStringLiteral("NumPolice DESC")},
    };
    decl.rowNoun = QStringLiteral("contrat");
    // rereadKey lets the list find the edited contract again by number. Unlike the visits list, no
    // rereadAfterEdit or close caption is set here.
    decl.rereadKey = c::NUMERO;
    // Captures the shared dataset by reference, so each edit screen works on the rows the list
    // shows.
    decl.editScreen = [&contracts](QWidget* p) { return createContractEdit(contracts, p); };
    auto* list = new ListScreen(decl, contracts, parent);
    // Only the client reports are added here. Claims append their own report to this same menu.
    addClientReportsMenu(*list, c::CLIENT, c::NOMCLIENT);
    return list;
}
