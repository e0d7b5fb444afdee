#include "register_invoices.h"

#include "facture_screens.h"
#include "list_screen.h"
#include "screen_registry.h"

// Makes the screen registry build the client invoice list for the name Tfrmfacture.
void registerInvoiceScreens()
{
    registerScreen(QStringLiteral("Tfrmfacture"), [](QWidget* parent) { return createFactureList(parent); });
}
