#pragma once

namespace db {
class Dataset;
}

// Defaults of the accounts' datasets: a movement is dated today, a cheque book is dated today and
// belongs to the account it was opened for, a cheque to its book.
void installAccountTableRules(db::Dataset& ds);
