/*
 * Turns a print declaration into actions. The buttons made here read the document number from the
 * current row of a dataset when clicked. outputDocumentPrint builds the pages over the database
 * connection, then previews or prints them. A command error while building is shown as a warning
 * and nothing is output.
 */
#include "document_print_action.h"

#include "dataservice.h"
#include "guarded.h"
#include "list_screen.h"
#include "preview_dialog.h"
#include "print_output.h"

#include <QMessageBox>

namespace {

// Gives 0 when the dataset is closed or has no current row, so no field is read there.
int numberIn(const db::Dataset& dataset, const QString& field)
{
    return dataset.isOpen() && dataset.currentRow() >= 0 ? dataset.value(field).toInt() : 0;
}

} // namespace

bool outputDocumentPrint(const reports::DocumentPrintDecl& decl, int number, DocumentOutput output, QWidget* parent)
{
    // Stays false after a command error; a preview counts as done once shown, while a print takes
    // printReport's answer.
    bool done = false;
    guarded([&] {
        reports::PageModel pages;
        try {
            pages = reports::documentPrintPages(TDataservice::instance()->connection(), decl, number);
        } catch (const reports::CommandError& e) {
            QMessageBox::warning(parent, decl.title, e.message());
            return;
        }
        if (output == DocumentOutput::Preview) {
            reports::previewReport(pages, parent);
            done = true;
        } else {
            done = reports::printReport(pages, parent);
        }
    });
    return done;
}

QList<DocButton> documentPrintButtons(const reports::DocumentPrintDecl& decl, const QString& numberField)
{
    // Captures copies, since each DocButton outlives this call; the number is read at click time.
    const auto button = [decl, numberField](const QString& caption, DocumentOutput output) {
        return DocButton{caption, [decl, numberField, output](DocumentForm& form) {
                             outputDocumentPrint(decl, numberIn(form.dataset(), numberField), output, &form);
                         }};
    };
    return {button(QStringLiteral("Visualiser"), DocumentOutput::Preview),
            button(QStringLiteral("Imprimer"), DocumentOutput::Print)};
}

void addDocumentPrintButtons(ListScreen& list, const reports::DocumentPrintDecl& decl, const QString& numberField)
{
    const auto add = [&](const QString& caption, DocumentOutput output) {
        list.addButton(caption, [&list, decl, numberField, output] {
            // Unlike the edit-screen buttons, a click without a current row does nothing rather
            // than asking for document 0.
            if (list.dataset().isOpen() && list.dataset().currentRow() >= 0)
                outputDocumentPrint(decl, numberIn(list.dataset(), numberField), output, &list);
        });
    };
    add(QStringLiteral("Visualiser"), DocumentOutput::Preview);
    add(QStringLiteral("Imprimer"), DocumentOutput::Print);
}

void declareDocumentPrint(const reports::DocumentPrintDecl& decl)
{
    reports::registerDocumentPrintCommand(decl);
}
