// The purchase invoice screen with its lines.
#include "active_modal.h"
#include "frsfacture_screens.h"
#include "list_screen.h"
#include "pictures.h"

#include <QDialog>
#include <memory>

TEST_F(Pictures, PurchaseInvoice)
{
    std::unique_ptr<ListScreen> list(createFrsFactureList());
    showActive(list.get());
    // Puts the invoice dataset on the row whose NFACTURE is 1 before the list's edit button is
    // clicked.
    ASSERT_TRUE(ds("ifrsfacture").locate("NFACTURE", 1));
    // Set up before the click because the edit dialog is modal: it is saved and rejected from
    // inside, and that lets BtnModifierClick return.
    onNextActiveModal([&](QWidget* w) {
        save(w, "purchase-invoice-edit.png");
        static_cast<QDialog*>(w)->reject();
    });
    list->BtnModifierClick();
}
