#pragma once

#include "edit_screen.h"
#include "period_box.h"
#include "select_screen.h"

#include <QDate>
#include <QWidget>

class DataGrid;
class LineGrid;
class ListScreen;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace db {
class Dataset;
}

// "Gestion des Comptes": the accounts over icompte, their statement and balances, and for a bank
// account its cheque books and the cheques of the current book.
class TFrmCompte : public QWidget {
    Q_OBJECT
public:
    explicit TFrmCompte(QWidget* parent = nullptr);

    DataGrid* accountsGrid() const { return accounts_; }
    QWidget* chequeArea() const { return chequeArea_; }
    LineGrid* booksGrid() const { return books_; }
    LineGrid* chequesGrid() const { return cheques_; }
    QComboBox* reportSelector() const { return reports_; }

    void BtnAjouterClick();
    void BtnModifierClick();
    void BtnSupprimerClick();
    void BtnReleveClick();
    void BtnSoldesClick();
    void BtnMouvementsClick();
    void BtnPlusClick();  // a new cheque book
    void BtnMoinsClick(); // deletes the current book
    // The cheque area follows the account clicked: shown for a bank account only.
    void accountClicked();
    void printReport(int entry);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showChequesOfBook();
    QString currentAccount() const;

    db::Dataset& icompte_;
    db::Dataset& books_ds_;
    db::Dataset& cheques_ds_;
    DataGrid* accounts_;
    QWidget* chequeArea_;
    LineGrid* books_;
    LineGrid* cheques_;
    QComboBox* reports_;
};

// "Compte": the edit screen of the current account.
class TFrmCompteMAJ : public EditScreen {
    Q_OBJECT
public:
    explicit TFrmCompteMAJ(db::Dataset& accounts, QWidget* parent = nullptr);
};

// "Compte": the account picker, with the period of the statement.
class TFrmCompteSelect : public SelectScreen {
    Q_OBJECT
public:
    explicit TFrmCompteSelect(QWidget* parent = nullptr);
    QDateEdit* duEdit() const { return dateBox()->duEdit(); }
    QDateEdit* auEdit() const { return dateBox()->auEdit(); }
};

// "Mouvement Des Comptes": the manual movements over imvtcomptes.
ListScreen* createMovementsList(QWidget* parent = nullptr);

// "Mouvements Des Comptes": the edit screen of the current movement. Its accounts come from a query
// of its own: icompte, which an accounts screen may be showing, is left alone.
class TFrmMouvementComptesMaj : public EditScreen {
    Q_OBJECT
public:
    explicit TFrmMouvementComptesMaj(db::Dataset& movements, QWidget* parent = nullptr);
    QComboBox* accountBox() const { return account_; }
    QRadioButton* debitButton() const { return debit_; }
    QRadioButton* creditButton() const { return credit_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QComboBox* account_;
    QRadioButton* debit_;
    QRadioButton* credit_;
};

// TFrmCompte and TFrmMvtComptes for the ribbon.
void registerAccountScreens();
