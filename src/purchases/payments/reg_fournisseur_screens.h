#pragma once

#include "payment_screen.h"

class ListScreen;

// "Réglement Fournisseur": the list of supplier payments over IFRSREG, its search by column title,
// "Ajouter" and "Modifier" opening the payment modally.
ListScreen* createRegFournisseurList(QWidget* parent = nullptr);

// "Règlement Fournisseur": the current payment of IFRSREG with its supplier and the supplier's
// situation, its instrument lines over IFRSREGDETAIL and its totals. Leaving the supplier's code
// chooses the supplier and takes its situation at the payment's date again, also for an existing
// payment. Nothing is allocated from this screen.
class TfrmregFournisseurMAJ : public payments::PaymentScreen {
    Q_OBJECT
public:
    explicit TfrmregFournisseurMAJ(db::Dataset& payments, QWidget* parent = nullptr);

    void ChoisirFournisseur() { chooseParty(); }
};
