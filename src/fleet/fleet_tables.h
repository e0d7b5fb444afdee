#pragma once

namespace db {
class Dataset;
}

// The rules of Icamionprogram: a preventive programme may name no article, yet ARTICLE is part of
// its key: it is kept as an empty text, never null, so that the row can be found again by its key.
void installTruckProgramRules(db::Dataset& icamionprogram);

// The rules of ITRANSPORT: a new note is dated today; its quantities, price, counts, odometer
// readings and discounts are stored as 0 when left empty.
void installTransportNoteRules(db::Dataset& itransport);
