#include "bank_module.h"

#include "account_reports.h"
#include "account_screens.h"
#include "account_tables.h"
#include "dataset_names.h"
#include "table_rules.h"

namespace {

void registerBankTableRules()
{
    for (const char* name : {ds::imvtcomptes, ds::icarnetcheque, ds::icheques})
        registerTableRules(name, [](db::Dataset& d, TDataservice&) { installAccountTableRules(d); });
}

void registerBankCommands()
{
    bank::registerReportCommands(); // statement, balances, cheques
}

} // namespace

const AreaModule bankModule{"bank", &registerBankTableRules, &registerAccountScreens, &registerBankCommands};
