/*
 * Registers the quote list under TFrmclientdevis, built by createQuoteList with its Facturer
 * button.
 */
#include "register_quotes.h"

#include "list_screen.h"
#include "quote_screens.h"
#include "screen_registry.h"

void registerQuoteScreens()
{
    registerScreen(QStringLiteral("TFrmclientdevis"), [](QWidget* parent) { return createQuoteList(parent); });
}
