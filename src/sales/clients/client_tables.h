#pragma once

namespace db {
class Dataset;
}

// The rules of iclient: a new client owes nothing yet, as of today; an opening balance left empty
// is 0.
void installClientTableRules(db::Dataset& iclient);
