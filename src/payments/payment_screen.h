#pragma once

#include "edit_screen.h"
#include "instrument_lines.h"
#include "picked_row.h"

#include <QVariant>
#include <functional>
#include <optional>

class QLineEdit;

namespace payments {

// The edit screen of a payment of any kind its PaymentDecl declares: the header's boxes the kind
// gives, the party's code that chooses the party when it is left or double-clicked (a pick of the
// declaration), the instrument lines with "Ajouter", "Modifier", "Suprimer" under them and on
// their menu, and the totals. Each line saved or deleted runs the allocation reset. A kind's own
// parts (allocation tabs, receipt) are added by its screen.
class PaymentScreen : public EditScreen {
    Q_OBJECT
public:
    // A typed code: the party when known, otherwise what its picker gives; nothing when cancelled.
    using Resolver = std::function<std::optional<PickedRow>(const QString& typed, QWidget* parent)>;

    const PaymentDecl& decl() const { return decl_; }
    db::Dataset& lines() const { return lines_; }
    LineGrid* grid() const;
    QLineEdit* partyEdit() const;
    InstrumentLines& instruments() { return *instruments_; }

    void chooseParty();          // the party of the code as typed, or of its picker
    void Annuler_Imputation();   // after a line is saved or deleted

protected:
    // `sections` holds the header's boxes, one of them with the party's code field.
    PaymentScreen(const PaymentDecl& decl, db::Dataset& header, DocumentDecl sections, Resolver resolve,
                  QWidget* parent);

    int savedPayment(); // the header saved, with its number; 0 when it cannot be
    void reread();      // the header as the database now has it
    QVariant chosenParty() const; // the party whose particulars the header holds
    // What a kind does after the reset, and once a party is chosen.
    virtual void afterReset(int /*payment*/) {}
    virtual void partyChosen(const QVariant& /*party*/) {}
    // The first showing of an existing or new payment, its party known.
    virtual void firstShown() {}

    void showEvent(QShowEvent* event) override;
    // A payment without lines that allocates what an earlier one carried over stands.
    bool keptWithoutLines() override;

private:
    PaymentScreen(const PaymentDecl& decl, db::Dataset& header, DocumentDecl sections, Resolver resolve,
                  InstrumentLines* instruments, QWidget* parent);

    const PaymentDecl& decl_;
    db::Dataset& lines_;
    InstrumentLines* instruments_;
    bool shownOnce_ = false;
};

} // namespace payments
