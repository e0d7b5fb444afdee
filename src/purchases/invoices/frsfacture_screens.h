#pragma once

#include "edit_screen.h"

class LineGrid;
class ListScreen;
class QLineEdit;

// "Factures Fournisseur": the list over ifrsfacture, its search by column title, "Ajouter" and
// "Modifier" opening the invoice modally. "Modifier" and "Suprimer" act on the invoice the user
// chose, found again after the list is re-read.
ListScreen* createFrsFactureList(QWidget* parent = nullptr);

// "Facture Fournisseur": the current invoice of ifrsfacture with its supplier, its lines over
// ifrsfacturedetail and the totals the database keeps. Leaving or double-clicking the supplier
// code chooses the supplier; leaving the "Article" column of a line chooses its product.
class TfrmfacturefournisseurMaj : public EditScreen {
    Q_OBJECT
public:
    explicit TfrmfacturefournisseurMaj(db::Dataset& invoices, QWidget* parent = nullptr);

    db::Dataset& lines() const { return lines_; }
    QLineEdit* supplierEdit() const;
    LineGrid* grid() const;
    QString totalText(const QString& field) const; // as the total field shows it

    void ChoisirProduit();
    void BtnAjouterLigneClick();
    void BtnModifierLigneClick();
    void BtnSupprimerLigneClick();

private:
    db::Dataset& lines_;
    bool choosing_ = false;
};

// "Etat des Dépenses et Achats" (TFrmEtatFactAchat): asks for the period, then previews the
// purchases of that period with their VAT summary.
void runPurchasesReport(QWidget* parent);
