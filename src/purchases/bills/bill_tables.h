#pragma once

namespace db {
class Dataset;
}

// The rules of ieffets: the bills list shows the bank as one line of text (BANQUETEXTE), whatever
// form the edit screen stored.
void installBillTableRules(db::Dataset& ieffets);
