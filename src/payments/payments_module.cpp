/*
 * Binds the client and supplier payment rules to their four datasets by name; the module registers
 * table rules only and passes null for its other two entries.
 */
#include "payments_module.h"

#include "dataset_names.h"
#include "payment_tables.h"
#include "table_rules.h"

namespace {

void registerPaymentTableRules()
{
    // Each lambda ignores the TDataservice it is given and installs the rules on the dataset
    // alone.
    registerTableRules(ds::iclientreg, [](db::Dataset& d, TDataservice&) { installClientPaymentRules(d); });
    registerTableRules(ds::iclientregdetail, [](db::Dataset& d, TDataservice&) { installClientPaymentLineRules(d); });
    registerTableRules(ds::IFRSREG, [](db::Dataset& d, TDataservice&) { installSupplierPaymentRules(d); });
    registerTableRules(ds::IFRSREGDETAIL, [](db::Dataset& d, TDataservice&) { installSupplierPaymentLineRules(d); });
}

} // namespace

const AreaModule paymentsModule{"payments", &registerPaymentTableRules, nullptr, nullptr};
