/*
 * Registers the client screens' factories under their class names. The two report entries run
 * their report at once and return nullptr, so they open no window of their own.
 */
#include "register_clients.h"

#include "client_screens.h"
#include "client_select.h"
#include "client_situation_reports.h"
#include "list_screen.h"
#include "screen_registry.h"

void registerClientScreens()
{
    registerScreen(QStringLiteral("TFrmClient"), [](QWidget* parent) { return createClientList(parent); });
    registerScreen(QStringLiteral("TFrmClientSelect"), [](QWidget* parent) { return new TFrmClientSelect(parent); });
    registerScreen(QStringLiteral("EtatEcheancesClients"), [](QWidget* parent) -> QWidget* {
        previewDueDates(parent);
        return nullptr;
    });
    registerScreen(QStringLiteral("EtatChiffreAffaire"), [](QWidget* parent) -> QWidget* {
        previewTurnover(parent);
        return nullptr;
    });
}
