#pragma once

#include "edit_screen.h"
#include "mark_select.h"

#include <QDate>

class DataGrid;
class ListScreen;
class QLineEdit;

// "Feuille de Caisse": the cash sheets over IFEUILLE, each opened modally.
ListScreen* createSheetList(QWidget* parent = nullptr);

// "Feuille de Caisse": a sheet of IFEUILLE's current row and, read-only, the receipts on it with
// their total. A receipt is changed on its own screen ("Modifier"); "Suprimer" takes it off the
// sheet; "Ajouter" and "Importer Quittances" bring receipts of the sheet's dates. The sheet is
// stored before its receipts are touched.
class TFRMfeuilleMAJ : public EditScreen {
    Q_OBJECT
public:
    explicit TFRMfeuilleMAJ(db::Dataset& sheets, QWidget* parent = nullptr);
    ~TFRMfeuilleMAJ() override;

    DataGrid* receiptsGrid() const { return receipts_; }
    QLineEdit* totalBox() const { return total_; }

    void BtnImporterClick();
    void BtnModifierClick();
    void BtnSupprimerClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool sheetStored(); // posts the sheet being typed; false when refused
    void showReceipts();

    DataGrid* receipts_;
    QLineEdit* total_;
};

// "Selection Quittances": the receipts of a period that are on no sheet; a double-click marks one,
// "Valider" takes the marked ones.
class TfrmquittancefeuilleSelect : public MarkSelect {
    Q_OBJECT
public:
    TfrmquittancefeuilleSelect(const QDate& du, const QDate& au, QWidget* parent = nullptr);
};
