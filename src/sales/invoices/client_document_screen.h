#pragma once

#include "edit_screen.h"
#include "service_choice.h"

#include <QVariant>
#include <functional>

class LineGrid;
class QLineEdit;
struct PickedRow;

// What a client document takes from its client: the chosen row copied into the header, which may
// look at the client the header held before.
using ClientRule = std::function<void(db::Dataset& document, const PickedRow& client, const QVariant& previousClient)>;

// The edit screen of a client document with lines (invoice, credit note, quote): leaving the
// "Client" code (or double-clicking it) chooses the client, leaving the code column of a line
// chooses its service; the rest is the document's declaration.
class ClientDocumentScreen : public EditScreen {
    Q_OBJECT
public:
    ClientDocumentScreen(db::Dataset& header, db::Dataset& lines, const DocumentDecl& decl, ClientRule clientRule,
                         ServiceChoice serviceChoice, QWidget* parent = nullptr);

    db::Dataset& lines() const { return lines_; }
    QLineEdit* clientEdit() const { return client_; }
    LineGrid* grid() const;
    QString totalText(const QString& field) const; // as the total field shows it

    void ChoisirClient();
    void ChoisirService();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The focus leaving a field for another of this screen (not for a window or a pop-up).
    bool isLeaving(QEvent* event) const;

private:
    db::Dataset& lines_;
    QLineEdit* client_ = nullptr;
    ClientRule clientRule_;
    ServiceChoice serviceChoice_;
    QVariant clientCode_; // the client whose particulars the document holds
    bool choosing_ = false;
    bool remembered_ = false;
};
