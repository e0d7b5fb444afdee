/*
 * Builds the premium receipt's edit screen and the receipts list over the shared ifacture dataset.
 * The list's "Modifier" goes through modifyReceipt, which checks the receipt's date against the
 * closed days first. It then opens TfrmQUITTANCEMAJ, locked when that day is closed. In the
 * screen, an event filter on the two date controls calls dateLeft when one loses the focus.
 * Leaving the receipt date refreshes the year, and a zero-delay timer then checks the date against
 * the closed days and warns. Choosing a family in its combo box copies the family's label into the
 * risk.
 */
#include "receipt_screens.h"

#include "client_parts.h"
#include "closed_days.h"
#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "db/statement.h"
#include "list_actions.h"
#include "list_report_action.h"
#include "list_screen.h"
#include "receipt_rules.h"
#include "receipts_report.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace h = col::clifacture;

namespace {

// Shared by two warnings: the one on opening a closed day's receipt and the one on leaving a date
// of a closed day.
const QString closedDayText = QStringLiteral("Journée Clôturée");

// The code lists are read by the screen's own statements: the lists' screens may have their
// datasets open elsewhere.
QStringList columnValues(db::Connection& connection, const QString& sql)
{
    QStringList values;
    db::Statement q(connection, sql);
    q.open();
    while (q.next())
        values << q.value(0).toString();
    q.closeCursor();
    return values;
}

// The values are read each time the binder builds the control. If the read fails, guarded returns
// without assigning, so the choice is built with an empty list.
DocField listField(const QString& label, const QString& field, const QString& sql, bool acceptsTyping)
{
    return {label, [=](FieldBinder& b) {
                QStringList values;
                guarded([&] { values = columnValues(b.dataset().connection(), sql); });
                return b.choice(field, values, acceptsTyping);
            }};
}

// The receipt screen has four sections: an untitled contract and client block, then Recettes,
// Dépenses and Paiement. Picking a client fills only the four name and address fields.
DocumentDecl receiptDecl()
{
    DocumentDecl d;
    d.className = QStringLiteral("TfrmQUITTANCEMAJ");
    d.caption = QStringLiteral("Quittance");
    d.sections = {
        {QString(), 2,
         {textField(QStringLiteral("Type Contrat"), h::TYPECONTRAT),
          listField(QStringLiteral("Famille Contrat"), h::FAMILLE,
                    QStringLiteral("select code from famillecontrat order by code"), false),
          numberField(QStringLiteral("Client"), h::CLIENT), textField(QStringLiteral("Raison Sociale"), h::IDENTITE),
          textField(QStringLiteral("Adresse"), h::ADRESSE), textField(QStringLiteral("Code Postal"), h::CPOSTAL),
          textField(QStringLiteral("Ville"), h::VILLE), shownField(QStringLiteral("N°"), h::NFACTURE),
          numberField(QStringLiteral("N°Quittance"), h::NUMQUITTANCE),
          textField(QStringLiteral("N°Police"), h::NUMEROPOLICE), dateField(QStringLiteral("Date "), h::DATELE),
          dateField(QStringLiteral("Effet"), h::DATEEFFET), dateField(QStringLiteral("Echéance"), h::ECHEANCE),
          shownField(QStringLiteral("Exercice"), h::EXERCICE),
          listField(QStringLiteral("Branche"), h::BRANCHE, QStringLiteral("select branche from branche order by branche"),
                    false),
          // The family's label may be no risk of the list: the risk is also typed.
          listField(QStringLiteral("Risque"), h::RISQUE, QStringLiteral("select risque from risque order by risque"),
                    true),
          numberField(QStringLiteral("Capital Assuré"), h::CAPITALASSURE)}},
        {QStringLiteral("Recettes"), 2,
         {numberField(QStringLiteral("Primes"), h::PRIMES), numberField(QStringLiteral("Fonds"), h::FONDS),
          numberField(QStringLiteral("Timbre"), h::TIMBRE),
          numberField(QStringLiteral("Retenus Commission"), h::RETENUSCOMMISSION),
          numberField(QStringLiteral("Commission Ristourne"), h::COMMISSIONRISTOURNE),
          numberField(QStringLiteral("Taxes"), h::TAXE), numberField(QStringLiteral("Frais/Quittance"), h::FRAISQUITTANCE),
          shownField(QStringLiteral("Montant à Payer"), h::TOTAL)}},
        {QStringLiteral("Dépenses"), 3,
         {numberField(QStringLiteral("Commission"), h::DEPENSECOMMISSION),
          numberField(QStringLiteral("Ristourne"), h::DEPENSERISTOURNE), textField(QStringLiteral("Inject"), h::INJECT)}},
        {QStringLiteral("Paiement"), 2,
         {shownField(QStringLiteral("Paiement Compagnie le"), h::DATEPAIEMENT),
          shownField(QStringLiteral("N°Bordereau"), h::NUMBORDEREAUCOMPAGNIE)}},
    };
    // The client's name and address only: a receipt has no tax or currency of the client.
    d.picks = {insuranceClientPick(h::CLIENT, {{col::client::IDENTITE, h::IDENTITE},
                                               {col::client::ADRESSE, h::ADRESSE},
                                               {col::client::VILLE, h::VILLE},
                                               {col::client::CPOSTAL, h::CPOSTAL}})};
    return d;
}

} // namespace

TfrmQUITTANCEMAJ::TfrmQUITTANCEMAJ(db::Dataset& receipts, bool locked, QWidget* parent)
    : EditScreen(receipts, receiptDecl(), parent, QStringLiteral("Valider"), QStringLiteral("Fermer")), locked_(locked)
{
    // The date's own line edit may be what holds the focus.
    for (const QString& field : {QString(h::DATELE), QString(h::DATEEFFET)})
        if (QWidget* date = binder().control(field)) {
            // Both the date widget and the line edit inside it are filtered, because either may
            // hold the focus. When both report a focus loss, checking_ absorbs the second one.
            date->installEventFilter(this);
            for (QLineEdit* inner : date->findChildren<QLineEdit*>())
                inner->installEventFilter(this);
        }
    // activated fires only on a user's choice, not when the index is set from code. Loading a
    // receipt's row therefore leaves its stored risk alone.
    if (auto* family = qobject_cast<QComboBox*>(binder().control(h::FAMILLE)))
        connect(family, &QComboBox::activated, this, &TfrmQUITTANCEMAJ::familyChosen);
    // Every control the binder holds is disabled. The row itself is left in whatever state the
    // caller put it.
    if (locked_)
        for (QWidget* control : binder().controls())
            control->setEnabled(false);
    resize(760, 620);
}

void TfrmQUITTANCEMAJ::okClicked()
{
    // Nothing could change: the row goes back as stored, and no rule may touch a closed day's row.
    if (locked_)
        guarded([this] { dataset().cancel(); });
    // validate runs in both cases. On a locked screen it runs on a row whose edit was cancelled
    // just above.
    validate();
}

bool TfrmQUITTANCEMAJ::eventFilter(QObject* watched, QEvent* event)
{
    // A locked screen skips the date handling entirely. Every event still reaches the base class
    // filter below.
    if (event->type() == QEvent::FocusOut && !locked_) {
        auto* control = qobject_cast<QWidget*>(watched);
        QString field = binder().fieldOf(control);
        // The inner line edit is not bound itself, so its parent, the date widget, gives the
        // field.
        if (field.isEmpty() && control)
            field = binder().fieldOf(control->parentWidget());
        if (!field.isEmpty())
            dateLeft(field);
    }
    return EditScreen::eventFilter(watched, event);
}

void TfrmQUITTANCEMAJ::dateLeft(const QString& field)
{
    db::Dataset& d = dataset();
    // Only an open row in edit gets the year update or the closed-day check.
    if (!d.isOpen() || !d.isEditing())
        return;
    const QDate day = d.field(field).asDate();
    // Only the receipt date sets the year. For example, a receipt date in year Y with a different
    // Exercice sets Exercice to Y. The effect date never changes it.
    if (field == QLatin1String(h::DATELE) && day.isValid() && d.field(h::EXERCICE).asInteger() != day.year())
        guarded([&] { d.setValue(h::EXERCICE, day.year()); });
    // Warned once the focus has settled: the screen may be closing by "Fermer".
    QWidget* control = binder().control(field);
    // std::exchange returns the old flag and sets it in one step. Only the first of the paired
    // focus losses schedules a check, until the timer clears the flag.
    if (std::exchange(checking_, true))
        return; // the date and its line edit both lose the focus
    // The zero delay runs the check after the focus change has finished, so focusWidget reports
    // where the focus went.
    QTimer::singleShot(0, this, [this, control, day] {
        checking_ = false;
        if (!isVisible() || QApplication::focusWidget() == cancelButton() || !dataset().isEditing())
            return;
        bool closed = false;
        // If the lookup fails, closed stays false and no warning is shown.
        guarded([&] { closed = isClosedDay(dataset().connection(), day); });
        if (!closed)
            return;
        QMessageBox::warning(this, windowTitle(), closedDayText);
        // The focus goes back to the date just left, but the typed value is kept. The warning only
        // informs; it does not undo the date.
        control->setFocus(Qt::OtherFocusReason);
    });
}

void TfrmQUITTANCEMAJ::familyChosen(int index)
{
    auto* family = qobject_cast<QComboBox*>(binder().control(h::FAMILLE));
    db::Dataset& d = dataset();
    // Nothing happens for a missing box, an index of -1, or a row not in edit.
    if (!family || index < 0 || !d.isEditing())
        return;
    guarded([&] {
        // When the family is unknown or the lookup fails, the risk keeps whatever it held.
        if (const std::optional<QString> risk = familyRisk(d.connection(), family->itemText(index)))
            d.setValue(h::RISQUE, *risk);
    });
}

// Returns Rejected without opening anything if the dataset is closed or empty, or if the
// closed-day lookup fails. Otherwise it returns the result of modifyWithEditScreen.
int modifyReceipt(db::Dataset& receipts, QWidget* parent)
{
    if (!receipts.isOpen() || receipts.isEmpty())
        return QDialog::Rejected;
    bool locked = false;
    // The lock is decided once, here, from the current row's receipt date, and then handed to the
    // screen.
    if (!guarded([&] { locked = isClosedDay(receipts.connection(), receipts.field(h::DATELE).asDate()); }))
        return QDialog::Rejected;
    if (locked)
        QMessageBox::warning(parent, QStringLiteral("Quittance"), closedDayText);
    // The factory captures the dataset by reference and the lock by value. The dataset must
    // therefore outlive the screen.
    return modifyWithEditScreen(receipts, [&receipts, locked](QWidget* p) {
        return new TfrmQUITTANCEMAJ(receipts, locked, p);
    }, parent);
}

ListScreen* createReceiptList(QWidget* parent)
{
    // The list and every screen it builds from decl.editScreen share this one dataset.
    db::Dataset& receipts = TDataservice::shared(ds::ifacture);
    ListScreenDecl decl;
    decl.className = QStringLiteral("TFrmquittance");
    decl.caption = QStringLiteral("Quittances");
    decl.title = QStringLiteral("Quittances");
    decl.dataset = ds::ifacture;
    decl.table = h::table;
    decl.columns = {{h::EXERCICE, QStringLiteral("Exercice")},     {h::DATELE, QStringLiteral("Date")},
                    {h::ECHEANCE, QStringLiteral("Echéance")},     {h::NUMEROPOLICE, QStringLiteral("N°Police")},
                    {h::NUMQUITTANCE, QStringLiteral("N°Quittance")}, {h::TYPECONTRAT, QStringLiteral("Type Contrat")},
                    {h::CLIENT, QStringLiteral("Code")},           {h::IDENTITE, QStringLiteral("Identité")},
                    {h::TOTAL, QStringLiteral("à Payer")},         {h::CAPITALASSURE, QStringLiteral("Capital Assuré")},
                    {h::BRANCHE, QStringLiteral("Branche")},       {h::RISQUE, QStringLiteral("Risque")},
                    {h::IMPAYE, QStringLiteral("Impayé")}};
    // Each search gives its caption, the field searched and the order used. Most orders end in
    // Nfacture DESC, so rows with equal values show the highest receipt number first.
    decl.searches = {
        {QStringLiteral("Exercice"), QStringLiteral("Exercice"), QStringLiteral("Exercice,Nfacture DESC")},
        {QStringLiteral("Date"), QStringLiteral("Datele"), QStringLiteral("Datele,Nfacture DESC")},
        {QStringLiteral("Echéance"), QStringLiteral("Echeance"), QStringLiteral("Echeance,nfacture DESC")},
        {QStringLiteral("N°Police"), QStringLiteral("NumeroPolice"), QStringLiteral("NumeroPolice DESC")},
        {QStringLiteral("N°Quittance"), QStringLiteral("Numquittance"), QStringLiteral("Numquittance DESC")},
        {QStringLiteral("Type Contrat"), QStringLiteral("Typecontrat"), QStringLiteral("Typecontrat DESC")},
        {QStringLiteral("Code"), QStringLiteral("Client"), QStringLiteral("Client,Nfacture DESC")},
        {QStringLiteral("Identité"), QStringLiteral("Identite"), QStringLiteral("Identite DESC")},
        {QStringLiteral("à Payer"), QStringLiteral("Total"), QStringLiteral("Total DESC")},
        {QStringLiteral("Capital Assuré"), QStringLiteral("Capitalassure"), QStringLiteral("Capitalassure DESC")},
        {QStringLiteral("Branche"), QStringLiteral("Branche"), QStringLiteral("Branche DESC")},
        {QStringLiteral("Risque"), QStringLiteral("Risque"), QStringLiteral("Risque DESC")},
        {QStringLiteral("Impayé"), QStringLiteral("Impaye"), QStringLiteral("Impaye DESC")},
    };
    decl.documentList = true;
    decl.appendNew = true;
    decl.rowNoun = QStringLiteral("quittance|quittances");
    decl.rereadKey = h::NFACTURE;
    // The screen built through editScreen is always unlocked. Only modifyReceipt decides a lock.
    decl.editScreen = [&receipts](QWidget* p) { return new TfrmQUITTANCEMAJ(receipts, false, p); };
    // Modifier goes through modifyReceipt, so a closed day's receipt opens locked. The dialog
    // result is ignored.
    decl.onModify = [](ListScreen& l) { modifyReceipt(l.dataset(), &l); };
    auto* list = new ListScreen(decl, receipts, parent);
    // Column 8, counting from 0 in decl.columns, is "à Payer". Reordering the columns means
    // changing this index.
    list->grid()->model()->setHeaderData(8, Qt::Horizontal, QColor(Qt::magenta), Qt::ForegroundRole); // "à Payer"
    addClientReportsMenu(*list, h::CLIENT, h::IDENTITE);
    // The Imprimer button and its menu are used without a null check, so the list screen must
    // provide both. The receipts report goes after the client reports.
    QMenu* menu = list->findChild<QPushButton*>(QStringLiteral("Imprimer"))->menu();
    menu->addSeparator();
    menu->addAction(QStringLiteral("Etat des Quittances"), list,
                    [list] { runListReport(insurance::receiptsReport(), list); });
    return list;
}
