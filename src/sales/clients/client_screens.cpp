/*
 * Builds the clients list and the client edit screen. createClientList fills a ListScreenDecl over
 * the shared iclient dataset and adds buttons and right-click actions that start the situation
 * reports, the printed list and the spreadsheet export. The list's edit screen is TFrmClientMAJ
 * over the same dataset. TFrmClientMAJ binds each client column to a widget through the binder and
 * adds a calendar button. When the row is accepted, it fills the unticked tax flags before
 * EditScreen::done handles the result.
 */
#include "client_screens.h"

#include "client_export.h"
#include "client_list_report.h"
#include "calendar_button.h"
#include "client_rules.h"
#include "client_situation_reports.h"
#include "columns.h"
#include "data_grid.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "guarded.h"
#include "list_screen.h"
#include "screen_registry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace c = col::client;

const QList<db::DatasetModel::Column>& clientListColumns()
{
    // Built once. Both the grid declaration and the export lambda read this list, so the
    // spreadsheet carries the same columns and titles as the grid.
    static const QList<db::DatasetModel::Column> columns = {
        {c::CLIENT, QStringLiteral("Code")},
        {c::IDENTITE, QStringLiteral("Identité")},
        {c::ADRESSE, QStringLiteral("Adresse")},
        {c::TELEPHONE, QStringLiteral("Téléphone")},
        {c::TELEFAX, QStringLiteral("Fax")},
    };
    return columns;
}

TFrmClientMAJ::TFrmClientMAJ(db::Dataset& clients, QWidget* parent)
    : EditScreen(clients, QStringLiteral("Client"), parent, QStringLiteral("Valider"), QStringLiteral("Fermer"))
{
    setObjectName(QStringLiteral("TFrmClientMAJ"));
    FieldBinder& b = binder();
    // Text fields are upper-cased by default. The fields passed AsTyped (contact, e-mail, tax
    // number, activity, payment, bank details) keep the user's own case.
    const auto text = [&](const char* label, QLatin1String field, FieldBinder::Case letters = FieldBinder::Case::Upper) {
        addField(QString::fromUtf8(label), b.text(field, letters));
    };
    addField(QStringLiteral("Code"), b.number(c::CLIENT));
    text("Raison Sociale", c::IDENTITE);
    b.require(c::IDENTITE);
    text("Adresse", c::ADRESSE);
    text("Code Postal", c::CPOSTAL);
    text("Ville", c::VILLE);
    text("Pays", c::PAYS);
    text("Téléphone", c::TELEPHONE);
    text("Fax", c::TELEFAX);
    text("Personne à Contacter", c::CONTACTER, FieldBinder::Case::AsTyped);
    text("e-mail", c::EMAIL, FieldBinder::Case::AsTyped);
    text("Matricule Fiscal", c::MFISCAL, FieldBinder::Case::AsTyped);
    text("Activité", c::ACTIVITE, FieldBinder::Case::AsTyped);
    addField(QString(), b.check(c::EXONORE, QStringLiteral("Exonoration TVA")));
    addField(QString(), b.check(c::RETENUE, QStringLiteral("Retenue à la Source")));
    addField(QString(), b.check(c::EXONERETIMBRE, QStringLiteral("Exonoration Timbre")));
    text("Mode de Paiement", c::MPAIEMENT, FieldBinder::Case::AsTyped);
    addField(QStringLiteral("Devise"),
             b.lookup(c::DEVISE, QStringLiteral("select DEVISE from DEVISE order by DEVISE"),
                      col::devise::DEVISE, col::devise::DEVISE));
    addField(QStringLiteral("Nb Jours Crédit"), b.number(c::JOURCREDIT));
    addField(QStringLiteral("Remise %"), b.number(c::REMISE));
    text("Banque", c::BANQUE, FieldBinder::Case::AsTyped);
    text("Agence", c::AGENCE, FieldBinder::Case::AsTyped);
    text("RIB", c::RIB, FieldBinder::Case::AsTyped);
    addField(QStringLiteral("Solde Initial"), b.number(c::REPORT));
    addField(QStringLiteral("Date Report"), b.date(c::DATEREPORT));

    // A second way to set the opening balance's date, offering today's date whenever it is entered.
    calendarButton_ = new CalendarButton;
    // The picked date is written only while the row is inserted or edited; in any other state
    // calendarPicked changes nothing.
    connect(calendarButton_, &CalendarButton::picked, this, &TFrmClientMAJ::calendarPicked);
    addField(QString(), calendarButton_);
    resize(540, 760);
}

void TFrmClientMAJ::calendarPicked(const QDate& date)
{
    // The binder is reloaded only after a successful write, so the date field shows the new
    // DATEREPORT. A refused write leaves the widgets as they were.
    if (applyCalendarDate(dataset(), date))
        binder().load();
}

void TFrmClientMAJ::done(int result)
{
    // The flags are filled only when the screen is accepted and before the base class handles the
    // result, so they are in the row by then; a cancel leaves them null.
    if (result == Accepted)
        setUntouchedFlags(dataset());
    EditScreen::done(result);
}

ListScreen* createClientList(QWidget* parent)
{
    // The edit-screen lambda captures this reference, so every edit screen opened from the list
    // works on the same shared iclient dataset.
    db::Dataset& clients = TDataservice::instance()->dataset(ds::iclient);
    ListScreenDecl decl;
    decl.className = QStringLiteral("TFrmClient");
    decl.caption = QStringLiteral("Clients");
    decl.title = QStringLiteral("<<<  Liste des Clients  >>>");
    decl.dataset = ds::iclient;
    decl.table = c::table;
    decl.columns = clientListColumns();
    decl.searches = clientSearches();
    decl.defaultSearch = QStringLiteral("Identité"); // users look their clients up by name
    decl.rowNoun = QStringLiteral("client");
    decl.editScreen = [&clients](QWidget* p) { return new TFrmClientMAJ(clients, p); };
    auto* list = new ListScreen(decl, clients, parent);

    list->addButton(QStringLiteral("Relevé"), [list] { previewStatement(list); });
    list->addButton(QStringLiteral("Soldes"), [list] { previewBalances(list); });
    list->addButton(QStringLiteral("Fres Non Règlées"), [list] { previewUnpaidInvoices(list); });
    // The returned button is kept so the report actions below can also be attached to it as its
    // right-click menu.
    QPushButton* exportButton = list->addButton(QStringLiteral("Export Excel"), [list] {
        exportClientList(list->dataset(), clientListColumns(), list);
    });

    DataGrid* grid = list->grid();
    // Each report becomes an action owned by the list and is added to both the grid and the export
    // button, so right-clicking either one shows the same entries. Passing an empty function gives
    // a disabled entry instead of a connection.
    auto report = [&](const QString& text, std::function<void()> run) {
        auto* a = new QAction(text, list);
        a->setObjectName(text);
        if (run)
            QObject::connect(a, &QAction::triggered, list, run);
        else
            a->setEnabled(false);
        grid->addAction(a);
        exportButton->addAction(a);
    };
    report(QStringLiteral("Liste des Clients"),
           [list] { guarded([list] { sales::previewClientList(TDataservice::instance()->connection(), list); }); });
    report(QStringLiteral("Soldes Clients"), [list] { previewBalances(list); });
    report(QStringLiteral("Relevé de Compte Client"), [list] { previewStatement(list); });
    report(QStringLiteral("Echéances Clients"), [list] { previewDueDates(list); });
    report(QStringLiteral("Echéances d'Un Client"), [list] { previewClientDueDates(list); });
    report(QStringLiteral("Bons de Transport Non Facturés"), [list] { createScreen(QStringLiteral("EtatBonsAFacturer"), list); });
    // ActionsContextMenu makes Qt show each widget's own actions as its context menu, with no menu
    // built by hand.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    exportButton->setContextMenuPolicy(Qt::ActionsContextMenu);
    return list;
}
