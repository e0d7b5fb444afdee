#include "encours_screens.h"

#include "client_select.h"
#include "data_grid.h"
#include "dataservice.h"
#include "date_range_dialog.h"
#include "encours_report.h"
#include "guarded.h"
#include "handover.h"
#include "list_screen.h"
#include "service_screens.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>

namespace {

constexpr int pickingMode = 0; // the catalogue as a picker, whatever mode the ribbon left

QLineEdit* readOnly(QLineEdit* edit)
{
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

// The designation of the current item, as rich text, below the grid.
QTextEdit* designationView(db::Dataset& items)
{
    auto* view = new QTextEdit;
    view->setObjectName(QStringLiteral("designationView"));
    view->setReadOnly(true);
    view->setMaximumHeight(90);
    const auto show = [view, &items] {
        QString text;
        guarded([&] {
            if (items.isOpen() && items.currentRow() >= 0)
                text = items.field(QStringLiteral("DESIGNATION")).asString();
        });
        if (Qt::mightBeRichText(text))
            view->setHtml(text);
        else
            view->setPlainText(text);
    };
    QObject::connect(&items, &db::Dataset::currentRowChanged, view, show);
    QObject::connect(&items, &db::Dataset::wasReset, view, show);
    QObject::connect(&items, &db::Dataset::rowChanged, view, show);
    show();
    return view;
}

void printGlobal(QWidget* parent)
{
    TFrmSelDateDuAu dates(parent);
    if (dates.exec() != QDialog::Accepted)
        return;
    wip::previewEncours(TDataservice::instance()->mabase, {dates.du(), dates.au(), {}, {}}, parent);
}

void printForClient(QWidget* parent)
{
    TFrmClientSelect picker(parent);
    picker.setDatesVisible(true);
    if (picker.exec() != QDialog::Accepted)
        return;
    db::Dataset& clients = picker.dataset();
    wip::previewEncours(TDataservice::instance()->mabase,
                        {picker.du(), picker.au(), clients.field(QStringLiteral("CLIENT")).asInteger(),
                         clients.field(QStringLiteral("IDENTITE")).asString()},
                        parent);
}

} // namespace

const QList<db::DatasetModel::Column>& encoursListColumns()
{
    static const QList<db::DatasetModel::Column> columns = {
        {QStringLiteral("NUMERO"), QStringLiteral("N°")},
        {QStringLiteral("DATELE"), QStringLiteral("Date")},
        {QStringLiteral("NUMERODOSSIER"), QStringLiteral("N°Dossier")},
        {QStringLiteral("CLIENT"), QStringLiteral("Client")},
        {QStringLiteral("NOM"), QStringLiteral("Identité")},
        {QStringLiteral("ARTICLE"), QStringLiteral("Service")},
        {QStringLiteral("DESIGNATION"), QStringLiteral("Désignation")},
        {QStringLiteral("HTAXE"), QStringLiteral("H Taxe")},
        {QStringLiteral("MTVA"), QStringLiteral("M.TVA")},
        {QStringLiteral("MTRETENUE"), QStringLiteral("Retenue")},
        {QStringLiteral("TOTAL"), QStringLiteral("Total")},
        {QStringLiteral("NFACTURE"), QStringLiteral("N°Facture")},
    };
    return columns;
}

TFrmEncoursMAJ::TFrmEncoursMAJ(db::Dataset& items, QWidget* parent)
    : EditScreen(items, QStringLiteral("Encours"), parent, QStringLiteral("Valider"), QStringLiteral("Fermer")),
      serviceChoice_(items)
{
    setObjectName(QStringLiteral("TFrmEncoursMAJ"));
    FieldBinder& b = binder();
    const auto number = [&](const char* label, const char* field) {
        return static_cast<QLineEdit*>(addField(QString::fromUtf8(label), b.number(QString::fromLatin1(field))));
    };
    const auto amount = [&](const char* label, const char* field) {
        addField(QString::fromUtf8(label), readOnly(b.number(QString::fromLatin1(field))));
    };
    number("Numéro", "NUMERO");
    addField(QStringLiteral("Date"), b.date(QStringLiteral("DATELE")));

    auto* box = new QLabel(QStringLiteral("  Client "));
    box->setObjectName(QStringLiteral("clientBox"));
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    addField(QString(), box);
    client_ = number("Client", "CLIENT");
    addField(QString(), readOnly(b.text(QStringLiteral("NOM"))));
    addField(QStringLiteral("Adresse"), b.text(QStringLiteral("ADRESSE")));
    addField(QStringLiteral("Mat. Fiscal"), b.text(QStringLiteral("MFISCAL")));
    addField(QString(), b.check(QStringLiteral("EXONORE"), QStringLiteral("Exonoré")));
    addField(QString(), b.check(QStringLiteral("RETENUEON"), QStringLiteral("Retenue")));

    service_ = static_cast<QLineEdit*>(addField(QStringLiteral("Code Service"), b.text(QStringLiteral("ARTICLE"))));
    auto* designation = b.richText(QStringLiteral("DESIGNATION"));
    designation->setMaximumHeight(110);
    addField(QStringLiteral("Désignation"), designation, false);
    number("Nombre", "QUANTITE");
    number("Prix Unitaire", "PRIX");
    number("%TVA", "TVA");
    number("%Retenue", "RETENUE");
    number("Remise (%)", "REMISE");
    dossier_ = static_cast<QLineEdit*>(addField(QStringLiteral("N°Dossier"), b.text(QStringLiteral("NUMERODOSSIER"))));

    amount("Total Brut HT", "HTAXEBRUT");
    amount("Montant Remise", "MREMISE");
    amount("Total Net H.Taxe", "HTAXE");
    amount("Montant TVA", "MTVA");
    amount("Montant TTC", "TOTAL");
    amount("Montant Retenue", "MTRETENUE");
    amount("Montant à Payer", "NETAPAYER");

    for (QLineEdit* edit : {client_, service_, dossier_})
        edit->installEventFilter(this);
    // "Valider" keeps the screen open on the same item; F10 still posts and closes.
    okButton()->disconnect();
    connect(okButton(), &QPushButton::clicked, this, &TFrmEncoursMAJ::BtnValiderClick);
    resize(560, 820);
}

void TFrmEncoursMAJ::showEvent(QShowEvent* event)
{
    if (!remembered_) {
        remembered_ = true;
        guarded([this] {
            serviceChoice_.remember();
            clientCode_ = dataset().value(QStringLiteral("CLIENT"));
        });
    }
    EditScreen::showEvent(event);
}

void TFrmEncoursMAJ::BtnValiderClick()
{
    db::Dataset& items = dataset();
    if (!guarded([&] {
            if (items.isEditing())
                items.post();
            items.edit();
        }))
        return;
    binder().load();
}

void TFrmEncoursMAJ::ChoisirClient()
{
    db::Dataset& items = dataset();
    if (!items.isEditing())
        return;
    if (!resolveClient(client_->text(), this)) {
        // The item keeps the client it had: no code without its name and tax particulars.
        guarded([&] { items.setValue(QStringLiteral("CLIENT"), clientCode_); });
        binder().load();
        return;
    }
    if (guarded([&] {
            applyClient(items, TDataservice::shared(QStringLiteral("iclient")));
            clientCode_ = items.value(QStringLiteral("CLIENT"));
        }))
        binder().load();
}

void TFrmEncoursMAJ::ChoisirService()
{
    db::Dataset& items = dataset();
    if (!items.isEditing())
        return;
    ServiceChoice::Outcome outcome = ServiceChoice::Outcome::Unchanged;
    if (!guarded([&] { outcome = serviceChoice_.codeLeft(TDataservice::instance()->mabase); }))
        return;
    if (outcome == ServiceChoice::Outcome::NeedsCatalogue) {
        handOver().callingMode = pickingMode;
        TFrmserviceSelect catalogue(this);
        if (catalogue.exec() == QDialog::Accepted)
            guarded([&] { serviceChoice_.picked(pickedService(catalogue.dataset())); });
        else
            guarded([&] { serviceChoice_.restoreCode(); }); // a cancelled catalogue copies nothing
    }
    binder().load();
}

bool TFrmEncoursMAJ::eventFilter(QObject* watched, QEvent* event)
{
    const bool left = event->type() == QEvent::FocusOut && isVisible()
                      && [&] {
                             // A window or a pop-up taking the focus is no leaving of the field.
                             const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
                             return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
                         }();
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick && watched != dossier_;
    // Going to "Fermer" is leaving the screen, not the field.
    if ((left || doubleClick) && !choosing_ && isVisible() && QApplication::focusWidget() != cancelButton()) {
        choosing_ = true;
        if (watched == client_)
            ChoisirClient();
        else
            ChoisirService();
        choosing_ = false;
    }
    return EditScreen::eventFilter(watched, event);
}

ListScreen* createEncoursList(QWidget* parent)
{
    db::Dataset& items = TDataservice::shared(QStringLiteral("iencours"));
    ListScreenDecl decl;
    decl.className = QStringLiteral("TFrmencours");
    decl.caption = QStringLiteral("Travaux Encours");
    decl.title = QStringLiteral("En Cours");
    decl.dataset = QStringLiteral("iencours");
    decl.table = QStringLiteral("encoursdetail");
    decl.columns = encoursListColumns();
    decl.searches = encoursSearches();
    decl.editScreen = [&items](QWidget* p) { return new TFrmEncoursMAJ(items, p); };
    auto* list = new ListScreen(decl, items, parent);

    const int invoiceColumn = int(encoursListColumns().size()) - 1;
    list->grid()->model()->setHeaderData(invoiceColumn, Qt::Horizontal, QColor(Qt::red), Qt::ForegroundRole);
    list->addBelowGrid(designationView(items));

    QPushButton* print = list->addButton(QStringLiteral("Imprimer"), [] {}); // its menu does the work
    auto* menu = new QMenu(print);
    menu->addAction(QStringLiteral("Etat Global des Encours Non Facturés"), list,
                    [list] { guarded([list] { printGlobal(list); }); });
    menu->addAction(QStringLiteral("Etat des Encours Non Facturés/Client"), list,
                    [list] { guarded([list] { printForClient(list); }); });
    print->setMenu(menu);
    return list;
}
