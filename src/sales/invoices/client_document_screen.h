#pragma once

#include "edit_screen.h"
#include "service_choice.h"

#include <QVariant>
#include <functional>
#include <optional>

class LineGrid;
class MarkSelect;
class QLineEdit;
struct PickedRow;

// What a client document takes from its client: the chosen row copied into the header, which may
// look at the client the header held before.
using ClientRule = std::function<void(db::Dataset& document, const PickedRow& client, const QVariant& previousClient)>;

// The "Client" code of a client document: leaving it (or double-clicking it) chooses the client,
// whose particulars the rule copies; nothing chosen keeps the client the document had.
DocPick clientPick(ClientRule rule);

// The edit screen of a client document with lines (invoice, credit note, quote, transport
// invoice): with a service choice, leaving the code column of a line chooses its service; the
// rest, the client's choice included, is the document's declaration.
class ClientDocumentScreen : public EditScreen {
    Q_OBJECT
public:
    ClientDocumentScreen(db::Dataset& header, db::Dataset& lines, const DocumentDecl& decl,
                         std::optional<ServiceChoice> serviceChoice, QWidget* parent = nullptr);

    db::Dataset& lines() const { return lines_; }
    QLineEdit* clientEdit() const;
    LineGrid* grid() const;
    QString totalText(const QString& field) const; // as the total field shows it

    void ChoisirService();

    // The document as stored, with what was typed in its header: false when there is none or the
    // database refused it (the header then stays in edit).
    bool storeHeader();

protected:
    // "Importer ...": once the document is stored, the rows marked in the selection (of its
    // client) are brought in by `import`. False when the selection was closed without "Valider".
    bool importThrough(MarkSelect& selection, const std::function<void(db::Dataset& marked)>& import);
    // The focus leaving a field for another of this screen (not for a window or a pop-up).
    bool isLeaving(QEvent* event) const;

private:
    db::Dataset& lines_;
    std::optional<ServiceChoice> serviceChoice_;
    bool choosing_ = false;
};
