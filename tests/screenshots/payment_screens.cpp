// A client payment allocated to two invoices, and a supplier payment with a line of each kind.
#include "active_modal.h"
#include "allocation_rules.h"
#include "list_screen.h"
#include "pictures.h"
#include "reg_client_screens.h"
#include "reg_fournisseur_screens.h"

#include <QDialog>
#include <QTabWidget>
#include <memory>

TEST_F(Pictures, ClientPayment)
{
    // Deleting every client payment leaves payment 1 as the only one.
    base.exec("delete from clientreg");
    base.exec("insert into clientreg (nreglement, datele, client, identite, adresse, ville, totalreg, totalremise, "
              "report, imputation, mtregsolde, typeimputation) values (1, '2026-12-10', 1, 'LABORATOIRES YASMINE', "
              "'ZI CHARGUIA II', 'TUNIS', 0, 0, 0, 0, 0, 'Factures')");
    // A single transfer of 2000 paid into BIAT, to be spread over invoices.
    base.exec("insert into clientregdetail (nreglement, lg, piece, nature, motant, remise, compte, dtvirement) "
              "values (1, 1, 'VIR 88', 'Virement', 2000, 0, 'BIAT', '2026-12-10')");
    const payments::PaymentDecl& decl = payments::clientPayments();
    // Cancelling first clears any allocations payment 1 may have before the new ones are made.
    payments::cancelAllocations(base.connection(), decl, 1);
    {
        // The marks live only in this block: invoices 1 and 5 of the first target are toggled on
        // and payment 1 is allocated to them.
        payments::MarkSet marks(base.connection(), decl.targets[0]);
        marks.toggle(1);
        marks.toggle(5);
        payments::allocateMarked(base.connection(), decl, 1, marks);
    }

    std::unique_ptr<ListScreen> list(createRegClientList());
    showActive(list.get());
    ASSERT_TRUE(ds("iclientreg").locate("NREGLEMENT", 1));
    // BtnModifierClick opens the edit modal and does not return until it closes, so the picture is
    // taken in the callback on the allocations tab, and rejecting the screen lets the test go on.
    onNextActiveModal([&](QWidget* w) {
        auto* edit = qobject_cast<TFrmRegClientMAJ*>(w);
        ASSERT_NE(edit, nullptr);
        edit->tabs()->setCurrentWidget(edit->invoiceTabs().allocationsPage());
        edit->resize(1100, 860);
        save(edit, "payment-edit.png");
        edit->reject();
    });
    list->BtnModifierClick();
}

TEST_F(Pictures, SupplierPayment)
{
    base.exec("insert into frsreg (nreglement, datele, fournis, identite, totalreg, totalremise, report, imputation) "
              "values (4, '2026-12-10', 3, 'STATION SERVICE EL MENZAH', 0, 0, 0, 0)");
    // Four lines, one per case: cash with an account label but no account number, cash to a till
    // with its account number, a cheque with its number, and a returned cheque with its return
    // date.
    for (const char* line : {
             "(4, 1, 'CARBURANT DECEMBRE', 'Espèce', 120, 0, '2026-12-10', 'COMPTE INCONNU', null, null, null)",
             "(4, 2, 'LAVAGE', 'Espèce', 30, 0, '2026-12-10', 'CAISSE BUREAU', 'CAISSE', null, null)",
             "(4, 3, 'CHQ 9001', 'Chèque', 400, 0, '2026-12-31', 'BANQUE ATLAS LAC II', 'ATLAS', '9001', null)",
             "(4, 4, 'RETOUR CHQ 4587001', 'Impayé', 50, 0, '2026-12-10', null, null, '4587001', '2026-12-10')"})
        base.exec(QStringLiteral("insert into frsregdetail (nreglement, lg, piece, nature, montant, remise, echeance, "
                                 "compte, numerocompte, numeropiece, dateregimpaye) values ")
                  + QString::fromUtf8(line));

    std::unique_ptr<ListScreen> list(createRegFournisseurList());
    showActive(list.get());
    ASSERT_TRUE(ds("IFRSREG").locate("NREGLEMENT", 4));
    onNextActiveModal([&](QWidget* w) {
        save(w, "supplier-payment-edit.png");
        // Rejecting the captured dialog ends its modal loop, so BtnModifierClick returns.
        static_cast<QDialog*>(w)->reject();
    });
    list->BtnModifierClick();
}
