/*
 * Defines the bank area module by binding its three hooks: the table rules of the movement, cheque
 * book and cheque datasets, the account screens, and the report commands.
 */
#include "bank_module.h"

#include "account_reports.h"
#include "account_screens.h"
#include "account_tables.h"
#include "dataset_names.h"
#include "table_rules.h"

namespace {

void registerBankTableRules()
{
    // Each installer ignores the data service it is handed and only adds the dataset's handlers.
    registerTableRules(ds::imvtcomptes, [](db::Dataset& d, TDataservice&) { installMovementTableRules(d); });
    registerTableRules(ds::icarnetcheque, [](db::Dataset& d, TDataservice&) { installChequeBookTableRules(d); });
    registerTableRules(ds::icheques, [](db::Dataset& d, TDataservice&) { installChequeTableRules(d); });
}

void registerBankCommands()
{
    bank::registerReportCommands(); // statement, balances, cheques
}

} // namespace

const AreaModule bankModule{"bank", &registerBankTableRules, &registerAccountScreens, &registerBankCommands};
