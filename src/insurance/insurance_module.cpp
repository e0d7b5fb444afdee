/*
 * Registers the insurance area: the dataset rules installed per table, and the screens opened by
 * class name. insuranceModule bundles both with the report registration.
 */
#include "insurance_module.h"

#include "claim_screens.h"
#include "closed_days.h"
#include "closing_screens.h"
#include "contract_claim_rules.h"
#include "contract_screens.h"
#include "dataset_names.h"
#include "insurance_reports.h"
#include "list_screen.h"
#include "receipt_rules.h"
#include "receipt_screens.h"
#include "reference_lists.h"
#include "sheet_screens.h"
#include "screen_registry.h"
#include "table_rules.h"

namespace {

// Each rule installer is registered under its dataset name. The TDataservice argument goes unused
// by all four.
void registerInsuranceTableRules()
{
    registerTableRules(ds::icloture, [](db::Dataset& d, TDataservice&) { installClosingRules(d); });
    registerTableRules(ds::icontrat, [](db::Dataset& d, TDataservice&) { installContractRules(d); });
    registerTableRules(ds::Isinistre, [](db::Dataset& d, TDataservice&) { installClaimRules(d); });
    registerTableRules(ds::IFEUILLE, [](db::Dataset& d, TDataservice&) { installSheetRules(d); });
}

} // namespace

void registerInsuranceScreens()
{
    // Every reference list is registered under its own class name and opened in Manage mode. name
    // is copied into the lambda, since decl is only a reference into the loop.
    for (const SelectScreenDecl& decl : insuranceReferenceLists()) {
        const QString name = decl.className;
        registerScreen(name, [name](QWidget* parent) {
            return createInsuranceReferenceList(name, CallingMode::Manage, parent);
        });
    }
    // These registered names match the className each screen's declaration sets.
    registerScreen(QStringLiteral("Tfrmcontratabonnement"), [](QWidget* parent) { return createContractList(parent); });
    registerScreen(QStringLiteral("TFrmsinistre"), [](QWidget* parent) { return createClaimList(parent); });
    registerScreen(QStringLiteral("TFRMCLOTURE"), [](QWidget* parent) { return createClosingList(parent); });
    registerScreen(QStringLiteral("TFrmquittance"), [](QWidget* parent) { return createReceiptList(parent); });
    registerScreen(QStringLiteral("Tfrmfeuille"), [](QWidget* parent) { return createSheetList(parent); });
}

// The declared reports bring their actions with their commands.
const AreaModule insuranceModule{"insurance", &registerInsuranceTableRules, &registerInsuranceScreens,
                                 &insurance::registerInsuranceReports};
