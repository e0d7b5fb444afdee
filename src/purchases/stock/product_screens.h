#pragma once

#include "edit_screen.h"
#include "select_screen.h"

#include <optional>

class QLineEdit;

namespace db {
class Connection;
class Dataset;
}

// A charge kind as CHARGE stores it, found without regard to case; nothing when unknown.
std::optional<QString> storedChargeKind(db::Connection& connection, const QString& typed);

// "Produits et Articles Achetés et Charges", over its own copy of iproduitscharge. Managing
// (CallingMode::Manage), choosing a row edits it; picking, it closes the list and pick() returns
// the product's CODE and DESIGNATION (nothing when cancelled).
class TfrmproduitSelect : public SelectScreen {
    Q_OBJECT
public:
    explicit TfrmproduitSelect(CallingMode mode, QWidget* parent = nullptr);

    void BtnEtatStockClick();
    void BtnFicheStockClick();
};

// "Articles": the edit screen of the current product. Leaving "Type Charge" puts the kind as CHARGE
// spells it, or opens the charges to choose one when the typed kind is unknown.
class TFrmarticleMAJ : public EditScreen {
    Q_OBJECT
public:
    explicit TFrmarticleMAJ(db::Dataset& products, QWidget* parent = nullptr);

    QLineEdit* chargeBox() const { return charge_; }
    void TypeChargeExit();

private:
    QLineEdit* charge_;
    bool checking_ = false;
};

// "Charges": the charge kinds, as a list (Manage) or a chooser (Pick).
class TFrmchargeSelect : public SelectScreen {
    Q_OBJECT
public:
    explicit TFrmchargeSelect(CallingMode mode, QWidget* parent = nullptr);
};

// "Type de Charge": the edit screen of the current charge kind.
EditScreen* createChargeEdit(db::Dataset& charges, QWidget* parent = nullptr);

// "Etat des Stocks" after asking for its date; "Fiche de Stock" of a product after asking for the period.
void runStockReport(QWidget* parent);
void runStockCard(const QString& article, const QString& designation, QWidget* parent);

// A product code typed in a screen: the product whose CODE it is (case ignored), otherwise the
// list of products to pick one. Nothing when it was cancelled.
std::optional<PickedRow> resolveProduct(const QString& typed, QWidget* parent = nullptr);
