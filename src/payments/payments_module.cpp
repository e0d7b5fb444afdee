#include "payments_module.h"

#include "dataset_names.h"
#include "payment_tables.h"
#include "table_rules.h"

namespace {

void registerPaymentTableRules()
{
    for (const char* name : {ds::iclientreg, ds::iclientregdetail, ds::IFRSREG, ds::IFRSREGDETAIL})
        registerTableRules(name, [](db::Dataset& d, TDataservice&) { installPaymentTableRules(d); });
}

} // namespace

const AreaModule paymentsModule{"payments", &registerPaymentTableRules, nullptr, nullptr};
