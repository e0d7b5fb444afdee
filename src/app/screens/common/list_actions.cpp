/*
 * Drives the add, modify and delete buttons of a list over a dataset. Add and modify share one
 * helper: it builds the edit screen, puts the row in insert or edit state, loads the screen's
 * binder and runs it modally. Delete asks first, then removes the current row. The invoice
 * question builder reads the number and settled columns of whatever row is current when it is
 * called.
 */
#include "list_actions.h"

#include "db/dataset.h"

#include <memory>

namespace {

// Returns Rejected without touching the dataset when there is no factory or the dataset is closed.
// When the screen cannot be built or `start` fails, the pending insert or edit is cancelled so the
// dataset is not left in that state.
int runEditScreen(db::Dataset& dataset, const EditScreenFactory& editScreen, QWidget* parent,
                  const std::function<void()>& start)
{
    if (!editScreen || !dataset.isOpen())
        return QDialog::Rejected;
    std::unique_ptr<EditScreen> screen(editScreen(parent));
    if (!screen || !guarded(start)) {
        guarded([&] { dataset.cancel(); });
        return QDialog::Rejected;
    }
    // The binder loads only after `start`, so the screen shows the row in its new insert or edit
    // state.
    screen->binder().load();
    return screen->exec();
}

} // namespace

int addWithEditScreen(db::Dataset& dataset, const EditScreenFactory& editScreen, QWidget* parent, bool append)
{
    return runEditScreen(dataset, editScreen, parent, [&] {
        if (append)
            dataset.append();
        else
            dataset.insert();
    });
}

int modifyWithEditScreen(db::Dataset& dataset, const EditScreenFactory& editScreen, QWidget* parent)
{
    // An empty dataset has no row to edit, so the screen is never built.
    if (!dataset.isOpen() || dataset.isEmpty())
        return QDialog::Rejected;
    return runEditScreen(dataset, editScreen, parent, [&] { dataset.edit(); });
}

bool deleteCurrentRow(db::Dataset& dataset, QWidget* parent, const QString& question)
{
    if (!dataset.isOpen() || dataset.isEmpty() || !confirmDelete(parent, question))
        return false;
    return guarded([&] { dataset.remove(); });
}

std::function<QString(const db::Dataset&)> invoiceDeleteQuestion(const QString& numberColumn,
                                                                 const QString& settledColumn)
{
    return [numberColumn, settledColumn](const db::Dataset& invoices) {
        const db::Field* code = invoices.findField(numberColumn);
        const QString number = code ? code->asString() : QString();
        const db::Field* settled = invoices.findField(settledColumn);
        // An amount at or below 0.0005 counts as unsettled, and so does a missing column: a
        // settled value of 0.0004 gives the plain question.
        if (settled && settled->asDouble() > 0.0005)
            return QStringLiteral("La facture N°%1 est réglée de %2 : la supprimer annule ses affectations.")
                .arg(number, settled->displayText());
        return QStringLiteral("Voulez-vous supprimer la facture N°%1 ?").arg(number);
    };
}
