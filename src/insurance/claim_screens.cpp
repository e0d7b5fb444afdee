/*
 * Builds the claims list over the shared Isinistre dataset and the edit screen it opens for a
 * claim. The list first receives the client-reports Imprimer menu from client_parts, then appends
 * a claims report to that same menu. That order matters: the button is looked up after
 * addClientReportsMenu has created it.
 */
#include "claim_screens.h"

#include "claims_report.h"
#include "client_parts.h"
#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "edit_screen.h"
#include "list_report_action.h"
#include "list_screen.h"

#include <QMenu>
#include <QPushButton>

namespace s = col::sinistre;

// Each call builds a new edit screen over the given claims dataset. The client code resolves
// through the insurance client pick, which copies the client's name into NOMCLIENT.
EditScreen* createClaimEdit(db::Dataset& claims, QWidget* parent)
{
    DocumentDecl d;
    d.className = QStringLiteral("TfrmsinistreMAJ");
    d.caption = QStringLiteral("Sinistre");
    d.sections = {{QString(), 1,
                   {numberField(QStringLiteral("N°"), s::NUMERO), numberField(QStringLiteral("Client"), s::CLIENT),
                    copiedField(QStringLiteral("Raison Sociale"), s::NOMCLIENT),
                    textField(QStringLiteral("N°Police"), s::POLICE), numberField(QStringLiteral("Montant"), s::MONTANT),
                    textField(QStringLiteral("Mode Règlement"), s::MODEREGLEMENT),
                    dateField(QStringLiteral("Date Sinistre"), s::DATESINISTRE),
                    dateField(QStringLiteral("Date Règlement"), s::DATEREGLEMENT)}}};
    d.picks = {insuranceClientPick(s::CLIENT, s::NOMCLIENT)};
    auto* screen = new EditScreen(claims, d, parent, QStringLiteral("Valider"), QStringLiteral("Fermer"));
    screen->resize(480, 340);
    return screen;
}

ListScreen* createClaimList(QWidget* parent)
{
    db::Dataset& claims = TDataservice::shared(ds::Isinistre);
    ListScreenDecl decl;
    decl.className = QStringLiteral("TFrmsinistre");
    decl.caption = QStringLiteral("Sinistres");
    decl.title = QStringLiteral("<<<<   Sinistres   >>>>");
    decl.dataset = ds::Isinistre;
    decl.table = s::table;
    decl.columns = {{s::NUMERO, QStringLiteral("N°")},
                    {s::DATESINISTRE, QStringLiteral("Date")},
                    {s::CLIENT, QStringLiteral("Client")},
                    {s::NOMCLIENT, QStringLiteral("Nom Client")},
                    {s::POLICE, QStringLiteral("N°Police")},
                    {s::DATEREGLEMENT, QStringLiteral("Date Regl.")},
                    {s::MONTANT, QStringLiteral("Montant")}};
    // A client search orders ties by number, highest first. The name and policy searches sort
    // descending on that column alone.
    decl.searches = {
        {QStringLiteral("N°"), QStringLiteral("numero"), QStringLiteral("numero DESC")},
        {QStringLiteral("Date"), QStringLiteral("DATESINISTRE"), QStringLiteral("DATESINISTRE,numero DESC")},
        {QStringLiteral("Client"), QStringLiteral("Client"), QStringLiteral("Client,Numero DESC")},
        {QStringLiteral("Nom Client"), QStringLiteral("Nomclient"), QStringLiteral("Nomclient DESC")},
        {QStringLiteral("N°Police"), QStringLiteral("Police"), QStringLiteral("Police DESC")},
    };
    decl.rowNoun = QStringLiteral("sinistre");
    decl.rereadKey = s::NUMERO;
    decl.closeCaption = QStringLiteral("Quitter");
    // Captures the shared dataset by reference, so each edit screen works on the same rows the
    // list shows.
    decl.editScreen = [&claims](QWidget* p) { return createClaimEdit(claims, p); };
    auto* list = new ListScreen(decl, claims, parent);
    addClientReportsMenu(*list, s::CLIENT, s::NOMCLIENT);
    // Looks up the Imprimer button by object name and reuses the menu addClientReportsMenu set on
    // it. The claims report goes below a separator, after the client reports.
    QMenu* menu = list->findChild<QPushButton*>(QStringLiteral("Imprimer"))->menu();
    menu->addSeparator();
    // The list is the action's context object, so the action goes away with the list, and the
    // report runs against it.
    menu->addAction(QStringLiteral("Etat des Sinistres"), list, [list] { runListReport(insurance::claimsReport(), list); });
    return list;
}
