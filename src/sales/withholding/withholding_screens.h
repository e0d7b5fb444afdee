#pragma once

#include "edit_screen.h"

#include <QDialog>

class ListScreen;
class QComboBox;
class QLineEdit;
class QSpinBox;

// "Retenues à la Source": one entry of the withholding register, modal over the list.
// Leaving "Code Tiers" with a new code (or a double-click in it) chooses the supplier whose
// particulars become the beneficiary's; leaving the rate or the gross amount recomputes the
// amount withheld, and leaving the gross amount or the VAT rate the amount before tax.
class Tfrmretenuesourcemaj : public EditScreen {
    Q_OBJECT
public:
    explicit Tfrmretenuesourcemaj(db::Dataset& entries, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DocPick supplierPick();

    QLineEdit* rate_;
    QLineEdit* gross_;
    QLineEdit* vatRate_;
    QString cut_; // what the supplier last picked lost to the columns' sizes
};

// TfRMretenuesource, "Retenues Quotidiènnes": the register over icertificat.
ListScreen* createRetenueSourceList(QWidget* parent = nullptr);

// "Export TEJ": the month and the kind of filing, and the folder the declaration is written to.
class TFrmExportTej : public QDialog {
    Q_OBJECT
public:
    explicit TFrmExportTej(QWidget* parent = nullptr);

    QSpinBox* yearBox() const { return year_; }
    QComboBox* monthBox() const { return month_; }
    QComboBox* acteBox() const { return acte_; }
    QLineEdit* folderEdit() const { return folder_; }

    // Writes the declaration; a refusal is shown and the dialog stays open.
    void BtnExporterClick();

private:
    QSpinBox* year_;
    QComboBox* month_;
    QComboBox* acte_;
    QLineEdit* folder_;
};

// TFrmEtatretenues: the period, then the preview of the periodic statement.
void runWithholdingStatement(QWidget* parent);
