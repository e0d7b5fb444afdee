#pragma once

#include <QLatin1String>

namespace db {
class Dataset;
}

namespace bills {
inline constexpr QLatin1String BANQUETEXTE{"BANQUETEXTE"}; // ieffets's calculated bank as one line of text
}

// The rules of ieffets: the bills list shows the bank as one line of text (BANQUETEXTE), whatever
// form the edit screen stored.
void installBillTableRules(db::Dataset& ieffets);
