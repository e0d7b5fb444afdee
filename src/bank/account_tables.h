#pragma once

#include <QStringList>

namespace db {
class Connection;
class Dataset;
}

// Defaults of the accounts' datasets: a movement is dated today, a cheque book is dated today and
// belongs to the account it was opened for, a cheque to its book.
void installMovementTableRules(db::Dataset& imvtcomptes);
void installChequeBookTableRules(db::Dataset& icarnetcheque);
void installChequeTableRules(db::Dataset& icheques);

// The accounts' labels in the order of their codes, as the payment lines offer them.
QStringList accountLabels(db::Connection& connection);
