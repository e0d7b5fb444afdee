// The product list and the suppliers list.
#include "list_screen.h"
#include "pictures.h"
#include "product_screens.h"
#include "supplier_screens.h"

#include <memory>

TEST_F(Pictures, SuppliersAndProducts)
{
    TfrmproduitSelect products(CallingMode::Manage);
    // Fixed sizes keep the pictures the same from one run to the next.
    products.resize(980, 460);
    showActive(&products);
    save(&products, "products-list.png");
    // The product screen is closed before the suppliers list is shown.
    products.reject();

    std::unique_ptr<ListScreen> list(createSupplierList());
    // Clears any maximised or minimised state so that the resize below takes effect.
    list->setWindowState(Qt::WindowNoState);
    list->resize(1100, 520);
    showActive(list.get());
    save(list.get(), "suppliers-list.png");
}
