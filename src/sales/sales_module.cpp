/*
 * Wires the sales area into the program. salesModule bundles three registration steps: table rules
 * for the data module's datasets, screens by class name, and report commands. Each table rule is
 * given the dataset and the data module. Header rules can therefore take the company through
 * Isociete, and line rules can reach their header dataset. Each screen registration maps a name to
 * a factory, and the factories that run a report return null instead of a window.
 */
#include "sales_module.h"

#include "avoir_print.h"
#include "avoir_screens.h"
#include "client_screens.h"
#include "client_select.h"
#include "client_situation_reports.h"
#include "client_tables.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "encours_report.h"
#include "encours_rules.h"
#include "encours_screens.h"
#include "facture_rules.h"
#include "facture_screens.h"
#include "invoice_print.h"
#include "list_screen.h"
#include "payment_receipt.h"
#include "quote_screens.h"
#include "reg_client_screens.h"
#include "screen_registry.h"
#include "service_screens.h"
#include "service_tables.h"
#include "statement_commands.h"
#include "table_rules.h"
#include "tariff_screens.h"
#include "transport_invoice_screens.h"
#include "withholding_screens.h"
#include "withholding_statement.h"
#include "withholding_tables.h"

namespace {

void registerSalesTableRules()
{
    registerTableRules(ds::iclient, [](db::Dataset& d, TDataservice&) { installClientTableRules(d); });
    registerTableRules(ds::iarticle, [](db::Dataset& d, TDataservice&) { installServiceTableRules(d); });
    registerTableRules(ds::icertificat, [](db::Dataset& d, TDataservice&) { installCertificateTableRules(d); });
    registerTableRules(ds::iencours, [](db::Dataset& d, TDataservice&) { installEncoursRules(d); });
    // Invoice rules are given the company from the data module.
    registerTableRules(ds::ifacture, [](db::Dataset& d, TDataservice& m) { installFactureRules(d, m.Isociete()); });
    registerTableRules(ds::ifacturedetail, [](db::Dataset& d, TDataservice&) { installFactureDetailRules(d); });
    // A credit note takes no stamp duty.
    registerTableRules(ds::ifactureavoir,
                       [](db::Dataset& d, TDataservice& m) { installSalesDocumentRules(d, m.Isociete(), false); });
    // Quotes use the same document rules as credit notes, but keep the default last argument that
    // credit notes set to false.
    registerTableRules(ds::idevisclient, [](db::Dataset& d, TDataservice& m) { installSalesDocumentRules(d, m.Isociete()); });
    // Lines look at their header, which the data module makes before them.
    registerTableRules(ds::Ifactureavoirdetail, [](db::Dataset& d, TDataservice& m) {
        installSalesDocumentLineRules(d, m.dataset(QString::fromLatin1(ds::ifactureavoir)));
    });
    registerTableRules(ds::idevisclientdetail, [](db::Dataset& d, TDataservice& m) {
        installSalesDocumentLineRules(d, m.dataset(QString::fromLatin1(ds::idevisclient)));
    });
}

void registerSalesScreens()
{
    registerServiceScreens();
    registerClientScreens();
    registerWipScreens();
    registerInvoiceScreens();
    registerCreditNoteScreens();
    registerQuoteScreens();
    registerPaymentScreens();
    registerWithholdingScreens();
}

void registerSalesCommands()
{
    wip::registerReportCommands();                    // encours
    sales::registerReceiptCommand();                  // recu-reglement
    statements::registerReportCommands();             // releve-client, soldes-clients, echeances-clients,
                                                      // echeances-client, factures-non-reglees, chiffre-affaire
    withholding::registerWithholdingReportCommands(); // etat-retenues
    sales::registerInvoiceCommand();                  // invoice
    withholding::registerCertificateCommands();       // certificat-retenue, certificat-facture
    sales::registerAvoirCommands();                   // credit-note, quote
}

} // namespace

// The area's name, followed by its table-rule, screen and command steps.
const AreaModule salesModule{"sales", &registerSalesTableRules, &registerSalesScreens, &registerSalesCommands};

void registerServiceScreens()
{
    // The service selector opens in Manage mode when it is launched as a screen.
    registerScreen(QStringLiteral("TFrmserviceSelect"), [](QWidget* parent) { return new TFrmserviceSelect(CallingMode::Manage, parent); });
    registerScreen(QStringLiteral("TFrmtarif"), [](QWidget* parent) { return createTariffList(parent); });
}

void registerClientScreens()
{
    registerScreen(QStringLiteral("TFrmClient"), [](QWidget* parent) { return createClientList(parent); });
    registerScreen(QStringLiteral("TFrmClientSelect"), [](QWidget* parent) { return new TFrmClientSelect(parent); });
    // Runs the preview and returns null rather than a window.
    registerScreen(QStringLiteral("EtatEcheancesClients"), [](QWidget* parent) -> QWidget* {
        previewDueDates(parent);
        return nullptr;
    });
    registerScreen(QStringLiteral("EtatChiffreAffaire"), [](QWidget* parent) -> QWidget* {
        previewTurnover(parent);
        return nullptr;
    });
}

void registerWipScreens()
{
    registerScreen(QStringLiteral("TFrmencours"), [](QWidget* parent) { return createEncoursList(parent); });
}

void registerInvoiceScreens()
{
    registerScreen(QStringLiteral("Tfrmfacture"), [](QWidget* parent) { return createFactureList(parent); });
    registerScreen(QStringLiteral("Tfrmfacturetransport"), [](QWidget* parent) { return createTransportInvoiceList(parent); });
}

void registerCreditNoteScreens()
{
    // Credit notes use the generic sales document list with the credit-note kind; no button is
    // added to it here.
    registerScreen(QStringLiteral("TFrmfactureavoir"),
                   [](QWidget* parent) { return createSalesDocumentList(creditNoteKind(), parent); });
}

void registerQuoteScreens()
{
    registerScreen(QStringLiteral("TFrmclientdevis"), [](QWidget* parent) { return createQuoteList(parent); });
}

void registerPaymentScreens()
{
    registerScreen(QStringLiteral("TFrmRegClient"), [](QWidget* parent) { return createRegClientList(parent); });
}

void registerWithholdingScreens()
{
    registerScreen(QStringLiteral("TfRMretenuesource"), [](QWidget* parent) { return createRetenueSourceList(parent); });
    // Runs the withholding statement and returns null rather than a window.
    registerScreen(QStringLiteral("EtatRetenuesSource"), [](QWidget* parent) -> QWidget* {
        runWithholdingStatement(parent);
        return nullptr;
    });
}
