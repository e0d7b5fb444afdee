/*
 * Registers the credit notes' list under the class name TFrmfactureavoir; the list is built from
 * the credit-note kind each time it is asked for.
 */
#include "register_credit_notes.h"

#include "avoir_screens.h"
#include "list_screen.h"
#include "screen_registry.h"

void registerCreditNoteScreens()
{
    registerScreen(QStringLiteral("TFrmfactureavoir"),
                   [](QWidget* parent) { return createSalesDocumentList(creditNoteKind(), parent); });
}
