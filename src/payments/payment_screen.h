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
// gives, the party's code that chooses the party when it is left or double-clicked, the instrument
// lines with "Ajouter", "Modifier", "Suprimer" under them and on their menu, and the totals. Each
// line saved or deleted runs the allocation reset. A kind's own parts (allocation tabs, receipt)
// are added by its screen.
class PaymentScreen : public EditScreen {
    Q_OBJECT
public:
    // A typed code: the party when known, otherwise what its picker gives; nothing when cancelled.
    using Resolver = std::function<std::optional<PickedRow>(const QString& typed, QWidget* parent)>;

    const PaymentDecl& decl() const { return decl_; }
    db::Dataset& lines() const { return lines_; }
    LineGrid* grid() const;
    QLineEdit* partyEdit() const { return party_; }
    InstrumentLines& instruments() { return *instruments_; }

    void chooseParty();          // leaving or double-clicking the party's code
    void Annuler_Imputation();   // after a line is saved or deleted

protected:
    // `sections` holds the header's boxes, one of them with the party's code field.
    PaymentScreen(const PaymentDecl& decl, db::Dataset& header, DocumentDecl sections, Resolver resolve,
                  QWidget* parent);

    int savedPayment(); // the header saved, with its number; 0 when it cannot be
    void reread();      // the header as the database now has it
    const QVariant& chosenParty() const { return chosenParty_; }
    // What a kind does after the reset, and once a party is chosen.
    virtual void afterReset(int /*payment*/) {}
    virtual void partyChosen(const QVariant& /*party*/) {}
    // The first showing of an existing or new payment, its party known.
    virtual void firstShown() {}

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PaymentScreen(const PaymentDecl& decl, db::Dataset& header, DocumentDecl sections, Resolver resolve,
                  InstrumentLines* instruments, QWidget* parent);

    const PaymentDecl& decl_;
    db::Dataset& lines_;
    InstrumentLines* instruments_;
    Resolver resolve_;
    QLineEdit* party_ = nullptr;
    QVariant chosenParty_;
    bool choosing_ = false;
    bool shownOnce_ = false;
};

} // namespace payments
