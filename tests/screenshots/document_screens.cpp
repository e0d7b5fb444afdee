// The lists and edit screens of invoices, credit notes and work in progress, and the accounts.
#include "account_screens.h"
#include "avoir_screens.h"
#include "data_grid.h"
#include "encours_screens.h"
#include "facture_screens.h"
#include "list_screen.h"
#include "pictures.h"

#include <QAbstractItemView>
#include <QTest>
#include <memory>

TEST_F(Pictures, Invoices)
{
    // The list reads the shared ifacture dataset, so locating invoice 3 here moves the list's
    // current row, which showCurrentRow then shows in the grid.
    db::Dataset& invoices = ds("ifacture");
    std::unique_ptr<ListScreen> list(createFactureList());
    list->setWindowState(Qt::WindowNoState);
    list->resize(1300, 480);
    showActive(list.get());
    ASSERT_TRUE(invoices.locate("NFACTURE", 3));
    list->grid()->showCurrentRow();
    save(list.get(), "factures-list.png");

    // The edit screen loads from the current row, which must be in edit state before the binder
    // loads it.
    invoices.edit();
    TFRMfactureMAJ edit(invoices);
    edit.binder().load();
    showActive(&edit);
    save(&edit, "facture-edit.png");
    edit.reject();
}

TEST_F(Pictures, CreditNote)
{
    db::Dataset& notes = ds("ifactureavoir");
    // No list opens this dataset here, so it is opened by hand; the credit note screen is built
    // from its kind and reads the located note 2 through its binder.
    notes.open();
    ASSERT_TRUE(notes.locate("NFACTURE", 2));
    notes.edit();
    Tfrmfactureavoirmaj edit(creditNoteKind());
    edit.binder().load();
    showActive(&edit);
    save(&edit, "avoir-edit.png");
    edit.reject();
}

TEST_F(Pictures, WorkInProgress)
{
    db::Dataset& items = ds("iencours");
    std::unique_ptr<ListScreen> list(createEncoursList());
    list->setWindowState(Qt::WindowNoState);
    list->resize(1300, 560);
    showActive(list.get());
    DataGrid* grid = list->grid();
    // One fixed width for each of the twelve columns, indices 0 to 11, so the picture's layout
    // does not follow the content.
    const int widths[] = {40, 85, 105, 50, 210, 105, 230, 85, 75, 75, 85, 80};
    for (int c = 0; c < 12; ++c)
        grid->setColumnWidth(c, widths[c]);
    ASSERT_TRUE(items.locate("NUMERO", 2));
    grid->showCurrentRow();
    save(list.get(), "encours-list.png");

    items.edit();
    TFrmEncoursMAJ edit(items);
    edit.binder().load();
    showActive(&edit);
    save(&edit, "encours-edit.png");
    edit.reject();
}

// A bank account with a book of cheques written, cashed and cancelled.
TEST_F(Pictures, Accounts)
{
    // The updates below address cheques of this book by number, giving one cheque in circulation,
    // one validated and one cancelled.
    base.exec("insert into carnetcheque (numero, compte, debut, fin, datecarnet) values (1, 'ATLAS', '4501200', '4501206', '2026-11-02')");
    base.exec("update cheques set datecheque = '2026-11-05', libelle = 'GARAGE DU NORD', montant = 1234.5, "
              "echeance = '2026-12-05', etat = 'En Circulation' where numerocheque = '4501200'");
    base.exec("update cheques set datecheque = '2026-11-12', libelle = 'IMPRIMERIE MODERNE', montant = 380, "
              "echeance = '2026-11-30', etat = 'Validé' where numerocheque = '4501201'");
    // The cancelled cheque gets no amount and no due date.
    base.exec("update cheques set datecheque = '2026-11-20', libelle = 'ERREUR DE SAISIE', etat = 'Annulé' "
              "where numerocheque = '4501202'");
    auto* screen = new TFrmCompte;
    screen->resize(1100, 520);
    showActive(screen);
    QAbstractItemView* grid = screen->accountsGrid();
    // Clicks the first cell of the first account row before the picture is taken.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    save(screen, "accounts-screen.png");
    screen->close();
}
