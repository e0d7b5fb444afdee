#pragma once

namespace db {
class Dataset;
}

// The rules of iarticle: a service saved without a price or rates holds 0, which the invoice
// arithmetic expects.
void installServiceTableRules(db::Dataset& iarticle);
