#pragma once

#include "document_form.h"

class ListScreen;

// What contracts and claims take from the clients.

// The client of a contract or a claim: a known code, or the client picker opened on what was
// typed; the client's name is copied into `nameColumn`. A cancelled picker copies nothing and
// puts back the client the row held.
DocPick insuranceClientPick(const QString& clientColumn, const QString& nameColumn);
// The same, copying these columns of the client (client column, row column).
DocPick insuranceClientPick(const QString& clientColumn, const QList<std::pair<QString, QString>>& copy);

// "Imprimer" of a contracts or claims list: the clients' reports of the same captions; "Relevé de
// Compte Client" is the statement of the current row's client.
void addClientReportsMenu(ListScreen& list, const QString& clientColumn, const QString& nameColumn);
