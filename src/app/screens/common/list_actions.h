#pragma once

#include "edit_screen.h"
#include "guarded.h"

class QWidget;

// "Ajouter", "Modifier" and "Supprimer" of every list: the edit screen is created, the row put in
// insert or edit state, and the screen shown modally; it posts or cancels when it closes.
// The result is the edit screen's (QDialog::Accepted when the row was saved).
int addWithEditScreen(db::Dataset& dataset, const EditScreenFactory& editScreen, QWidget* parent, bool append);
int modifyWithEditScreen(db::Dataset& dataset, const EditScreenFactory& editScreen, QWidget* parent);
// Asks the deletion question; on Yes deletes the current row. True when a row was deleted.
bool deleteCurrentRow(db::Dataset& dataset, QWidget* parent, const QString& question = deleteQuestion);

// The deletion question of an invoice: it names the invoice, and for a settled one says that
// deleting it undoes its allocations.
std::function<QString(const db::Dataset&)> invoiceDeleteQuestion(const QString& numberColumn,
                                                                 const QString& settledColumn);
