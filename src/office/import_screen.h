#pragma once

#include "import_rules.h"

#include <QWidget>
#include <memory>

class LineGrid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace db {
class Dataset;
}

// "Importation de Données": a file of clients, suppliers, branches, risks or receipts imported
// into the chosen table (all its rows or none), the table shown in a grid edited in place, and
// for receipts the correction of the clients, branches, risks and families they name.
class TfmImpDlg : public QWidget {
    Q_OBJECT
public:
    explicit TfmImpDlg(QWidget* parent = nullptr);
    ~TfmImpDlg() override;

    QComboBox* tableChoice() const { return table_; }
    QLineEdit* fileEdit() const { return file_; }
    QLineEdit* widthsEdit() const { return widths_; }
    QCheckBox* emptyFirstBox() const { return empty_; }
    QPushButton* correctButton() const { return correct_; }
    LineGrid* grid() const { return grid_; }
    db::Dataset& rows() const { return *rows_; }
    ImportTarget target() const;

    void showTable();
    void importFile();    // "Importation données"
    void correctFile();   // "Corriger Fichier Client/Branche..."

private:
    bool confirmEmptying(); // the table's name typed
    QStringList askMapping(const ImportSheet& sheet); // empty: cancelled

    std::unique_ptr<db::Dataset> rows_;
    QComboBox* table_;
    QLineEdit* file_;
    QLineEdit* widths_;
    QCheckBox* empty_;
    QPushButton* correct_;
    LineGrid* grid_ = nullptr;
    QWidget* page_;
};
