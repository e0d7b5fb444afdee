#pragma once

#include <functional>

namespace db {
class Dataset;
}

// The rules of Icamionprogram: a preventive programme may name no article, yet ARTICLE is part of
// its key: it is kept as an empty text, never null, so that the row can be found again by its key.
void installTruckProgramRules(db::Dataset& icamionprogram);

// The rules of ITRANSPORT: a new note is dated today; its quantities, price, counts, odometer
// readings and discounts are stored as 0 when left empty.
void installTransportNoteRules(db::Dataset& itransport);
// The rules of irapport: a new report is dated today with its fuel figures and indexes at 0; the
// money of its diesel shows with thousands.
void installDailyReportRules(db::Dataset& irapport);
// The rules of IdepensesCamion: a new expense is dated as its report (the shared irapport's
// current row), at 0; the database copies the report's truck into it.
void installDailyExpenseRules(db::Dataset& expenses, std::function<db::Dataset&()> report);
