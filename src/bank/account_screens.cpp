/*
 * Builds the accounts window, its account edit dialog and account picker, and the movements list
 * with its edit dialog. It then registers the window and the list for the ribbon by class name.
 * The accounts window works over three shared datasets. Clicking an account shows the cheque books
 * of a bank account, and the books dataset's row and state signals refresh the cheques of the
 * current book. Dataset calls run inside guarded; where its result is tested, a false one stops
 * the handler before it opens a dialog. Closing the window cancels pending edits and closes the
 * datasets it used.
 */
#include "account_screens.h"

#include "account_reports.h"
#include "account_rules.h"
#include "columns.h"
#include "data_grid.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "date_range_dialog.h"
#include "guarded.h"
#include "line_grid.h"
#include "list_screen.h"
#include "screen_registry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

namespace acc = col::compte;
namespace bk = col::carnetcheque;
namespace ch = col::cheques;
namespace mv = col::mvtdescomptes;

// The choices offered for TYPE_COMPTE; "Banque" is the value isBankAccount looks for.
const QString accountTypes[] = {QStringLiteral("Espèce"), QStringLiteral("Banque"), QStringLiteral("Autre")};

// The connection of the data module instance, handed to the statement, balance and cheque report
// previews.
db::Connection& connection()
{
    return TDataservice::instance()->connection();
}

// The button's object name is its caption. The click runs action with receiver as context, so the
// connection ends when the receiver is destroyed.
QPushButton* button(const QString& caption, QWidget* receiver, std::function<void()> action, QLayout* row)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(caption);
    // The lambda holds its own copy of action, so the caller's std::function may go away.
    QObject::connect(b, &QPushButton::clicked, receiver, [action] { action(); });
    row->addWidget(b);
    return b;
}

} // namespace

// ---- accounts screen ----

TFrmCompte::TFrmCompte(QWidget* parent)
    : QWidget(parent),
      icompte_(TDataservice::shared(ds::icompte)),
      books_ds_(TDataservice::shared(ds::icarnetcheque)),
      cheques_ds_(TDataservice::shared(ds::icheques))
{
    setObjectName(QStringLiteral("TFrmCompte"));
    setWindowTitle(QStringLiteral("Compte"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Reopens the shared dataset so the grid shows its current rows.
    guarded([this] { icompte_.reopen(); });

    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Gestion des Comptes"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    column->addWidget(title);

    auto* body = new QHBoxLayout;
    column->addLayout(body, 1);
    accounts_ = new DataGrid(icompte_, {{acc::COMPTE, QStringLiteral("Code")},
                                        {acc::LIBELLE, QStringLiteral("Compte")}});
    accounts_->setObjectName(QStringLiteral("accountsGrid"));
    accounts_->setContextMenuPolicy(Qt::CustomContextMenu);
    body->addWidget(accounts_, 1);
    // A chosen row opens the edit dialog; a plain click only updates the cheque area.
    connect(accounts_, &DataGrid::rowChosen, this, &TFrmCompte::BtnModifierClick);
    connect(accounts_, &QAbstractItemView::clicked, this, &TFrmCompte::accountClicked);
    // Positions from customContextMenuRequested are in viewport coordinates, hence the mapping
    // through the viewport.
    connect(accounts_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Ajouter"), this, &TFrmCompte::BtnAjouterClick);
        menu.addAction(QStringLiteral("Modifier"), this, &TFrmCompte::BtnModifierClick);
        menu.addAction(QStringLiteral("Supprimer"), this, &TFrmCompte::BtnSupprimerClick);
        menu.addAction(QStringLiteral("Fermer"), this, &QWidget::close);
        menu.exec(accounts_->viewport()->mapToGlobal(at));
    });

    // The cheque area: the books of the account, the cheques of the current book.
    chequeArea_ = new QWidget;
    chequeArea_->setObjectName(QStringLiteral("chequeArea"));
    auto* area = new QVBoxLayout(chequeArea_);
    area->setContentsMargins(0, 0, 0, 0);
    auto* booksTitle = new QHBoxLayout;
    booksTitle->addWidget(new QLabel(QStringLiteral("Carnets de Chèques")), 1);
    button(QStringLiteral("+"), this, [this] { BtnPlusClick(); }, booksTitle);
    button(QStringLiteral("-"), this, [this] { BtnMoinsClick(); }, booksTitle);
    area->addLayout(booksTitle);
    books_ = new LineGrid(books_ds_, {{{bk::NUMERO, QStringLiteral("N°")},
                                       {bk::DEBUT, QStringLiteral("N°Début")},
                                       {bk::FIN, QStringLiteral("N°Fin")},
                                       {bk::DATECARNET, QStringLiteral("Date")}},
                                      {bk::DEBUT, bk::FIN, bk::DATECARNET},
                                      bk::DEBUT,
                                      {}});
    books_->setObjectName(QStringLiteral("booksGrid"));
    books_->setColumnReadOnly(bk::DATECARNET);
    area->addWidget(books_, 1);
    area->addWidget(new QLabel(QStringLiteral("Liste des Chèques")));
    cheques_ = new LineGrid(cheques_ds_, {{{ch::NUMEROCHEQUE, QStringLiteral("N°")},
                                           {ch::DATECHEQUE, QStringLiteral("Date Chèque")},
                                           {ch::LIBELLE, QStringLiteral("Libellé")},
                                           {ch::MONTANT, QStringLiteral("Montant")},
                                           {ch::ECHEANCE, QStringLiteral("Echéance")},
                                           {ch::ETAT, QStringLiteral("Etat")}},
                                          {ch::DATECHEQUE, ch::LIBELLE, ch::MONTANT,
                                           ch::ECHEANCE, ch::ETAT},
                                          ch::NUMEROCHEQUE,
                                          {}});
    cheques_->setObjectName(QStringLiteral("chequesGrid"));
    // ETAT offers the fixed cheque states; NUMEROCHEQUE is read-only since the database makes the
    // cheques of a book.
    cheques_->setChoices(ch::ETAT, bank::chequeStates());
    cheques_->setColumnReadOnly(ch::NUMEROCHEQUE);
    area->addWidget(cheques_, 2);
    // Hidden until a bank account is clicked.
    chequeArea_->hide();
    body->addWidget(chequeArea_, 2);

    // The cheques follow the current book, once it is saved.
    const auto follow = [this] {
        if (chequeArea_->isVisible() && books_ds_.isOpen() && !books_ds_.isEditing())
            showChequesOfBook();
    };
    connect(&books_ds_, &db::Dataset::currentRowChanged, this, follow);
    connect(&books_ds_, &db::Dataset::stateChanged, this, follow);

    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    button(QStringLiteral("Ajouter"), this, [this] { BtnAjouterClick(); }, buttons);
    button(QStringLiteral("Modifier"), this, [this] { BtnModifierClick(); }, buttons);
    button(QStringLiteral("Suprimer"), this, [this] { BtnSupprimerClick(); }, buttons);
    button(QStringLiteral("Relevé"), this, [this] { BtnReleveClick(); }, buttons);
    button(QStringLiteral("Soldes"), this, [this] { BtnSoldesClick(); }, buttons);
    button(QStringLiteral("Mouvements Compte"), this, [this] { BtnMouvementsClick(); }, buttons);
    reports_ = new QComboBox;
    reports_->setObjectName(QStringLiteral("reportSelector"));
    reports_->addItems(bank::chequeReportCaptions());
    // activated fires on every user choice, even of the entry already shown, so choosing the same
    // report again prints it again.
    connect(reports_, &QComboBox::activated, this, &TFrmCompte::printReport);
    buttons->addWidget(reports_);
    buttons->addStretch(1);
    button(QStringLiteral("Fermer"), this, [this] { close(); }, buttons);
}

// Empty when icompte is closed or has no row.
QString TFrmCompte::currentAccount() const
{
    QString code;
    guarded([&] {
        if (icompte_.isOpen() && !icompte_.isEmpty())
            code = icompte_.value(acc::COMPTE).toString();
    });
    return code;
}

void TFrmCompte::accountClicked()
{
    bool bank = false;
    // A missing row or a non-bank type hides the area and leaves the books dataset as it was.
    guarded([&] { bank = !icompte_.isEmpty() && bank::isBankAccount(icompte_.value(acc::TYPE_COMPTE).toString()); });
    if (!bank) {
        chequeArea_->hide();
        return;
    }
    // The books are reopened for the clicked account on every click.
    guarded([&] {
        bank::openChequeBooks(books_ds_, currentAccount());
    });
    chequeArea_->show();
    // Needed because the books may have been reopened while the area was still hidden, and the
    // follow handler skips its refresh in that case.
    showChequesOfBook();
}

void TFrmCompte::showChequesOfBook()
{
    guarded([&] {
        // With no book, a null number goes to showCheques, which sends -1.
        const QVariant book = books_ds_.isEmpty() ? QVariant() : books_ds_.value(bk::NUMERO);
        bank::showCheques(cheques_ds_, currentAccount(), book);
    });
}

void TFrmCompte::BtnAjouterClick()
{
    // The new row is appended before the dialog opens, and the dialog then works on it; a failed
    // append opens nothing.
    if (!guarded([&] { icompte_.append(); }))
        return;
    TFrmCompteMAJ edit(icompte_, this);
    edit.exec();
}

void TFrmCompte::BtnModifierClick()
{
    // Nothing happens on an empty list or when edit fails.
    if (icompte_.isEmpty() || !guarded([&] { icompte_.edit(); }))
        return;
    TFrmCompteMAJ edit(icompte_, this);
    edit.exec();
}

void TFrmCompte::BtnSupprimerClick()
{
    if (icompte_.isEmpty() || !confirmDelete(this))
        return;
    guarded([&] { icompte_.remove(); });
    // Refreshes the cheque area for whichever row is current after the delete, whether or not the
    // delete went through.
    accountClicked();
}

void TFrmCompte::BtnReleveClick()
{
    // The picker supplies both the account and the statement period; a cancel returns no row.
    TFrmCompteSelect picker(this);
    picker.setDatesVisible(true);
    const std::optional<PickedRow> account = picker.pick();
    if (!account)
        return;
    guarded([&] { bank::previewStatement(connection(), account->code, picker.du(), picker.au(), this); });
}

void TFrmCompte::BtnSoldesClick()
{
    TFrmSelDateDuAu dates(this);
    // Balances take one date only.
    dates.setSecondDateVisible(false);
    if (dates.exec() != QDialog::Accepted)
        return;
    guarded([&] { bank::previewBalances(connection(), dates.du(), this); });
}

// The movements window, the ribbon's own when it is open: two over one dataset would close it
// under each other.
void TFrmCompte::BtnMouvementsClick()
{
    showScreen(QStringLiteral("TFrmMvtComptes"));
}

void TFrmCompte::BtnPlusClick()
{
    // Does nothing while the cheque area is hidden, so a new book is only added once
    // openChequeBooks has set the account parameter.
    if (!chequeArea_->isVisible())
        return;
    if (guarded([&] { books_ds_.append(); })) {
        books_->setFocus();
        // Column 1 is N°Début in the books grid, so typing starts in that cell of the new row.
        books_->setCurrentIndex(books_->model()->index(books_ds_.currentRow(), 1));
    }
}

void TFrmCompte::BtnMoinsClick()
{
    if (!books_ds_.isOpen() || books_ds_.isEmpty() || !confirmDelete(this))
        return;
    guarded([&] { bank::deleteChequeBook(books_ds_); });
    // The cheques are refreshed whether or not the delete went through.
    showChequesOfBook();
}

void TFrmCompte::printReport(int entry)
{
    // The combo's row index is taken as the ChequeReport value, so the order of
    // chequeReportCaptions must match the enum.
    const auto kind = static_cast<bank::ChequeReport>(entry);
    // CommitmentsAll prints nothing from here.
    if (kind == bank::ChequeReport::CommitmentsAll)
        return;
    QDate du, au;
    // Only Commitments asks for a period; the other reports get null dates.
    if (kind == bank::ChequeReport::Commitments) {
        TFrmSelDateDuAu dates(this);
        if (dates.exec() != QDialog::Accepted)
            return;
        du = dates.du();
        au = dates.au();
    }
    guarded([&] { bank::previewChequeReport(connection(), kind, currentAccount(), du, au, this); });
}

void TFrmCompte::closeEvent(QCloseEvent* event)
{
    guarded([&] {
        // Cheques first, then books: each pending edit is cancelled rather than posted before its
        // dataset is closed.
        for (db::Dataset* ds : {&cheques_ds_, &books_ds_}) {
            if (ds->isEditing())
                ds->cancel();
            ds->close();
        }
        icompte_.close();
    });
    QWidget::closeEvent(event);
}

// ---- account edit screen ----

TFrmCompteMAJ::TFrmCompteMAJ(db::Dataset& accounts, QWidget* parent)
    : EditScreen(accounts, QStringLiteral("Compte"), parent)
{
    setObjectName(QStringLiteral("TFrmCompteMAJ"));
    addField(QStringLiteral("Code"), binder().text(acc::COMPTE));
    addField(QStringLiteral("Compte"), binder().text(acc::LIBELLE));
    // Type offers exactly the three accountTypes.
    addField(QStringLiteral("Type"), binder().choice(acc::TYPE_COMPTE,
                                                     {accountTypes[0], accountTypes[1], accountTypes[2]}));
    // The opening balance: what the account held on the day its movements start.
    addField(QStringLiteral("Report"), binder().number(acc::REPORT));
    addField(QStringLiteral("Date Report"), binder().date(acc::DATEREPORT));
}

// ---- account picker ----

namespace {

// Declares the picker over icompte showing code and label, with an OK button.
SelectScreenDecl accountPickerDecl()
{
    SelectScreenDecl d;
    d.className = QStringLiteral("TFrmCompteSelect");
    d.caption = QStringLiteral("Compte");
    d.dataset = ds::icompte;
    d.table = QStringLiteral("compte");
    d.columns = {{acc::COMPTE, QStringLiteral("Compte")}, {acc::LIBELLE, QStringLiteral("Libelle")}};
    d.codeColumn = acc::COMPTE;
    d.labelColumn = acc::LIBELLE;
    d.showOk = true;
    d.rowNoun = QStringLiteral("compte");
    return d;
}

} // namespace

TFrmCompteSelect::TFrmCompteSelect(QWidget* parent) : SelectScreen(accountPickerDecl(), CallingMode::Pick, parent)
{
    // Adds the Du/Au date box whose dates BtnReleveClick reads through du() and au().
    addPeriodBox(QStringLiteral("Du:"), QStringLiteral("Au:"));
    resize(560, 420);
}

// ---- movements ----

ListScreen* createMovementsList(QWidget* parent)
{
    // The shared movements dataset, captured by reference in the lambdas below.
    db::Dataset& movements = TDataservice::shared(ds::imvtcomptes);
    ListScreenDecl decl;
    decl.className = QStringLiteral("TFrmMvtComptes");
    decl.caption = QStringLiteral("Mouvement Des Comptes");
    decl.title = QStringLiteral("Mouvements des Comptes");
    decl.dataset = ds::imvtcomptes;
    decl.table = mv::table;
    decl.columns = {{mv::NUM_MVT, QStringLiteral("N°Mvt")},
                    {mv::DATEMVT, QStringLiteral("Dt Opération")},
                    {mv::ECHEANCE, QStringLiteral("Dt Echéance")},
                    {mv::COMPTE, QStringLiteral("Compte")},
                    {mv::LIBELLE, QStringLiteral("Libellé Opération")},
                    {mv::MONTANT, QStringLiteral("Montant")},
                    {mv::TYPEMVT, QStringLiteral("Type")}};
    // The third entry of each search is an SQL ordering. Each is descending on its own column,
    // except Compte, which sorts ascending by account and then by movement number descending.
    decl.searches = {{QStringLiteral("N°Mvt"), QStringLiteral("Num_mvt"), QStringLiteral("Num_Mvt DESC")},
                     {QStringLiteral("Dt Opération"), QStringLiteral("Datemvt"), QStringLiteral("Datemvt DESC")},
                     {QStringLiteral("Dt Echéance"), QStringLiteral("Echeance"), QStringLiteral("Echeance DESC")},
                     {QStringLiteral("Compte"), QStringLiteral("Compte"), QStringLiteral("Compte,Num_mvt DESC")},
                     {QStringLiteral("Libellé Opération"), QStringLiteral("Libelle"), QStringLiteral("Libelle DESC")},
                     {QStringLiteral("Type"), QStringLiteral("Typemvt"), QStringLiteral("Typemvt DESC")},
                     {QStringLiteral("Montant"), QStringLiteral("Montant"), QStringLiteral("Montant DESC")}};
    decl.upperCaseSearch = false;
    decl.documentList = true;
    decl.appendNew = true;
    decl.rowNoun = QStringLiteral("mouvement");
    decl.editScreen = [&movements](QWidget* p) { return new TFrmMouvementComptesMaj(movements, p); };
    // Adding starts a debit row through startMovement; if that fails, no dialog opens.
    decl.onAdd = [&movements](ListScreen& list) {
        if (!guarded([&] { bank::startMovement(movements); }))
            return;
        TFrmMouvementComptesMaj edit(movements, &list);
        edit.exec();
    };
    return new ListScreen(decl, movements, parent);
}

TFrmMouvementComptesMaj::TFrmMouvementComptesMaj(db::Dataset& movements, QWidget* parent)
    : EditScreen(movements, QStringLiteral("Mouvements Des Comptes"), parent, QStringLiteral("Valider"),
                 QStringLiteral("Fermer"))
{
    setObjectName(QStringLiteral("TFrmMouvementComptesMaj"));
    addField(QStringLiteral("N°"), binder().number(mv::NUM_MVT));
    addField(QStringLiteral("Date"), binder().date(mv::DATEMVT));
    addField(QStringLiteral("Echéance"), binder().date(mv::ECHEANCE));
    account_ = binder().lookup(mv::COMPTE, QStringLiteral("select compte, libelle from compte order by compte"),
                               acc::COMPTE, acc::LIBELLE);
    addField(QStringLiteral("Compte"), account_);

    // Type is not bound through the binder: two radio buttons write TYPEMVT themselves, and the
    // container carries the column name as its object name.
    auto* type = new QWidget;
    type->setObjectName(mv::TYPEMVT);
    auto* row = new QHBoxLayout(type);
    row->setContentsMargins(0, 0, 0, 0);
    debit_ = new QRadioButton(QStringLiteral("Débit"));
    credit_ = new QRadioButton(QStringLiteral("Crédit"));
    row->addWidget(debit_);
    row->addWidget(credit_);
    row->addStretch(1);
    for (QRadioButton* b : {debit_, credit_})
        connect(b, &QRadioButton::toggled, this, [this, b](bool on) {
            if (!on)
                return;
            guarded([&] {
                db::Dataset& ds = dataset();
                if (!ds.isEditing())
                    ds.edit();
                ds.setValue(mv::TYPEMVT, b->text());
            });
        });
    addField(QStringLiteral("Type"), type, false);
    addField(QStringLiteral("Libéllé"), binder().text(mv::LIBELLE, FieldBinder::Case::AsTyped));
    addField(QStringLiteral("Montant"), binder().number(mv::MONTANT));
    addField(QStringLiteral("N°Pièce"), binder().text(mv::NUMEROPIECE, FieldBinder::Case::AsTyped));
}

void TFrmMouvementComptesMaj::showEvent(QShowEvent* event)
{
    EditScreen::showEvent(event);
    QString type;
    guarded([&] { type = dataset().value(mv::TYPEMVT).toString(); });
    (type == QLatin1String("Crédit") ? credit_ : debit_)->setChecked(true);
    // Focus starts on the movement number when the binder has a control for it.
    if (QWidget* number = binder().control(mv::NUM_MVT))
        number->setFocus();
}

void registerAccountScreens()
{
    // TFrmMvtComptes is also the name BtnMouvementsClick opens through showScreen.
    registerScreen(QStringLiteral("TFrmCompte"), [](QWidget* parent) { return new TFrmCompte(parent); });
    registerScreen(QStringLiteral("TFrmMvtComptes"), [](QWidget* parent) { return createMovementsList(parent); });
}
