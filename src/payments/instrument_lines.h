#pragma once

#include "line_grid.h"
#include "payment_decl.h"

#include <QObject>
#include <functional>

namespace payments {

// The instrument lines of a payment's edit screen, for any payment kind declared by a PaymentDecl:
// the grid's options (Enter along the path of the line's kind, validating on its last column, Up
// giving up the line's changes), then, once the grid exists, the columns of the current line's kind,
// the kind and account lists, and the defaults of a new line when its first column is left.
// Validating a line saves it and runs the screen's allocation reset; a new line follows when the
// line has its kind and its account, otherwise the line stays in edit. The cursor goes back to the
// first column.
class InstrumentLines : public QObject {
    Q_OBJECT
public:
    InstrumentLines(const PaymentDecl& decl, db::Dataset& lines, std::function<void()> afterSave = {},
                    QObject* parent = nullptr);
    void setAfterSave(std::function<void()> afterSave) { afterSave_ = std::move(afterSave); }

    // The options of the grid to build; this object answers its Enter.
    LineGrid::Options gridOptions();
    // The grid built with those options.
    void attach(LineGrid* grid);
    LineGrid* grid() const { return grid_; }

    void fillAccounts(const QStringList& labels); // the account list, each time the screen is shown
    void showKindColumns();                       // of the current line
    void firstColumnLeft();                       // a new line's defaults
    void validateLine();
    void addLine();    // "Ajouter"
    void modifyLine(); // "Modifier"
    void deleteLine(); // "Suprimer": asks, then the allocation reset

    static inline const QString allocationsQuestion =
        QStringLiteral("Les affectations de ce règlement seront annulées. Continuer ?");

private:
    QStringList enterPath();
    int payment() const;     // of the current line
    bool allocationsMayGo(); // none to lose, or the user agrees
    QString nature() const;

    const PaymentDecl& decl_;
    db::Dataset& lines_;
    std::function<void()> afterSave_;
    LineGrid* grid_ = nullptr;
};

} // namespace payments
