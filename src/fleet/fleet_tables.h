#pragma once

namespace db {
class Dataset;
}

// The rules of Icamionprogram: a preventive programme may name no article, yet ARTICLE is part of
// its key: it is kept as an empty text, never null, so that the row can be found again by its key.
void installTruckProgramRules(db::Dataset& icamionprogram);
