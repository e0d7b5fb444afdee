#pragma once

// The rules of accounts, movements and cheque books that the screens call; a test can call them
// without opening a window.

#include <QString>
#include <QVariant>

namespace db {
class Connection;
class Dataset;
}

namespace bank {

// The states a cheque can be given (the list also accepts typed text).
const QStringList& chequeStates();

// Only "Banque" accounts keep cheque books; the stored type may carry blanks.
bool isBankAccount(const QString& typeCompte);

// Empty when the first and last numbers of a book are acceptable, otherwise the French reason.
// An empty number is accepted: the book then makes no cheque yet.
QString chequeBookProblem(const QVariant& debut, const QVariant& fin);

// Empty when the book may be deleted; the French reason when one of its cheques is filled in.
QString chequeBookDeleteProblem(db::Connection& connection, int numero, const QString& compte);

// Prepares icarnetcheque for an account: its books, a new book taking this account.
void openChequeBooks(db::Dataset& books, const QString& compte);

// Posts the current book once its numbers are checked; the database then makes its missing
// cheques. Throws db::Error with the French reason, leaving the book in edit.
void postChequeBook(db::Dataset& books);

// Deletes the current book and its cheques, unless one is filled in (db::Error with the reason).
void deleteChequeBook(db::Dataset& books);

// Shows in icheques the cheques of an account's book.
void showCheques(db::Dataset& cheques, const QString& compte, const QVariant& numero);

// A new manual movement: a debit.
void startMovement(db::Dataset& movements);

} // namespace bank
