/*
 * Builds the shared edit screen for client documents with lines: the client-code pick, the service
 * choice on a line's code, storing the header, and importing marked rows from a selection dialog.
 * The service choice is wired only when one is given. Then the grid's line check, a move out of
 * column 0 and the lines' dataset entering edit lead to ChoisirService or to remembering the
 * stored code. The choosing_ flag stops ChoisirService from being re-entered while its catalogue
 * is open or while its own edits fire the same signals.
 */
#include "client_document_screen.h"

#include "client_select.h"
#include "columns.h"
#include "dataservice.h"
#include "guarded.h"
#include "invoice_rules.h"
#include "line_grid.h"
#include "mark_select.h"
#include "service_screens.h"

#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QLineEdit>

DocPick clientPick(ClientRule rule)
{
    DocPick pick;
    pick.field = col::clifacture::CLIENT;
    pick.resolve = [](const QString& typed, QWidget* parent) { return resolveClient(typed, parent); };
    pick.whenLeft = true;
    pick.keepsHeld = true;
    pick.apply = std::move(rule);
    return pick;
}

ClientDocumentScreen::ClientDocumentScreen(db::Dataset& header, db::Dataset& lines, const DocumentDecl& decl,
                                           std::optional<ServiceChoice> serviceChoice, QWidget* parent)
    : EditScreen(header, decl, parent, QStringLiteral("Valider"), QStringLiteral("Fermer")),
      lines_(lines),
      serviceChoice_(std::move(serviceChoice))
{
    // Without a service choice none of the hooks below are installed, and the screen is a plain
    // EditScreen over its declaration.
    if (!serviceChoice_)
        return;
    // The exemptions are read from the header each time they are needed, so a client changed after
    // construction is taken into account.
    serviceChoice_->setExemptions([this] { return exemptionsOf(dataset()); });
    // No line is stored with a code the catalogue does not hold, whichever way it is left.
    grid()->setLineCheck([this] {
        // The check returns true whatever the choice did, so this check never blocks leaving a
        // line. choosing_ skips the call when the check fires from inside ChoisirService.
        if (!choosing_)
            ChoisirService();
        return true;
    });
    connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // Leaving the code for another column of the same line; a line just begun is not left.
                if (previous.isValid() && previous.column() == 0 && current.row() == previous.row()
                    && current.column() != 0 && lines_.isEditing() && !choosing_)
                    ChoisirService();
            });
    // A line's service is new to it only when its code differs from the one it was stored with.
    connect(&lines_, &db::Dataset::stateChanged, this, [this, wasEditing = false]() mutable {
        // wasEditing is the lambda's own state, so remember runs only on the step from browse to
        // edit and not on each later state change. The code it keeps is the one the line had
        // before any typing.
        const bool editing = lines_.isEditing();
        if (editing && !wasEditing)
            guarded([this] { serviceChoice_->remember(); });
        wasEditing = editing;
    });
}

QLineEdit* ClientDocumentScreen::clientEdit() const
{
    return qobject_cast<QLineEdit*>(form()->binder().control(col::clifacture::CLIENT));
}

LineGrid* ClientDocumentScreen::grid() const
{
    return form()->lineGrid();
}

QString ClientDocumentScreen::totalText(const QString& field) const
{
    auto* edit = qobject_cast<QLineEdit*>(form()->total(field));
    return edit ? edit->text() : QString();
}

void ClientDocumentScreen::ChoisirService()
{
    // Nothing to choose outside an open line that is being edited; this returns before choosing_
    // is set.
    if (!serviceChoice_ || !lines_.isOpen() || !lines_.isEditing())
        return;
    choosing_ = true;
    ServiceChoice::Outcome outcome = ServiceChoice::Outcome::Unchanged;
    // The catalogue opens only when codeLeft ran without error and reported that it needs the
    // catalogue. If it failed, outcome stays Unchanged.
    if (guarded([&] { outcome = serviceChoice_->codeLeft(TDataservice::instance()->connection()); })
        && outcome == ServiceChoice::Outcome::NeedsCatalogue) {
        // A modal pick with this screen as parent; an empty result means it was cancelled.
        TFrmserviceSelect catalogue(CallingMode::Pick, this);
        const std::optional<PickedRow> picked = catalogue.pick();
        guarded([&] {
            const std::optional<PickedService> chosen =
                picked ? findService(TDataservice::instance()->connection(), picked->code) : std::nullopt;
            if (chosen)
                serviceChoice_->picked(*chosen);
            else
                serviceChoice_->restoreCode(); // a cancelled catalogue copies nothing
        });
    }
    // Runs whether or not the catalogue was shown, so a line that is left gets zeros in its empty
    // amounts. It is skipped if the steps above ended the edit.
    guarded([&] {
        if (lines_.isEditing())
            zeroEmptyLineAmounts(lines_);
    });
    // Cleared last, so grid signals raised by the steps above cannot start a second choice.
    choosing_ = false;
}

bool ClientDocumentScreen::storeHeader()
{
    db::Dataset& header = dataset();
    // With no open header or no current row there is nothing to store, and the caller stops.
    if (!header.isOpen() || header.currentRow() < 0)
        return false;
    // A header that is not in edit counts as stored; otherwise the result is whether post ran
    // without error.
    return !header.isEditing() || guarded([&] { header.post(); });
}

bool ClientDocumentScreen::importThrough(MarkSelect& selection, const std::function<void(db::Dataset& marked)>& import)
{
    // If the dialog was not accepted, import is not run.
    if (selection.exec() != QDialog::Accepted)
        return false;
    // Returns true even when import fails inside guarded; only the dialog's outcome is reported.
    guarded([&] { import(selection.items()); });
    return true;
}

bool ClientDocumentScreen::isLeaving(QEvent* event) const
{
    // Only a focus-out on a visible screen counts; a hidden screen losing focus does not.
    if (event->type() != QEvent::FocusOut || !isVisible())
        return false;
    // A window or a pop-up taking the focus is no leaving of the field.
    const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}
