#pragma once

namespace db {
class Dataset;
}

namespace bills {

// "Dupliquer": a new bill, with the next number, carrying the current bill's number, amount,
// dates, parties and bank; posted (and so committed) at once. The dataset is left on it.
void duplicateBill(db::Dataset& bills);

} // namespace bills
