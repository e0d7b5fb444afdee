#pragma once

#include "edit_screen.h"

#include "db/dataset.h"
#include "db/dataset_model.h"

#include <QDialog>

class DataGrid;
class QLineEdit;
class QPushButton;

// What a select list screen is.
struct SelectScreenDecl {
    QString className;  // "TfrmcamionSelect"
    QString caption;
    QString dataset;
    QString table;
    QList<db::DatasetModel::Column> columns;
    QStringList boxColumns;       // one to three filter boxes: code, then name, then town
    QString orderDescColumn;      // pickers of persons and accounts: " Order by <column> DESC"
    QString codeColumn;           // written into the picked code when a row is chosen
    QString labelColumn;          // written into the picked label
    bool showOk = false;
    QString rowNoun = QStringLiteral("ligne"); // under the grid: "12 lignes" ("singular|plural")
    EditScreenFactory editScreen;
};

// The select list screen: shown modeless as a small reference list, or modally as a picker.
// Choosing a row (OK, double-click, Enter) closes a picker with the row current in the dataset
// and its code in the picked code; on a modeless screen it does nothing. The dataset stays open
// after it closes.
class SelectScreen : public QDialog {
    Q_OBJECT
public:
    SelectScreen(SelectScreenDecl decl, db::Dataset& dataset, QWidget* parent = nullptr);
    explicit SelectScreen(SelectScreenDecl decl, QWidget* parent = nullptr);

    db::Dataset& dataset() const { return dataset_; }
    DataGrid* grid() const { return grid_; }
    QLineEdit* box(int i) const { return boxes_.value(i); }
    QPushButton* okButton() const { return ok_; }

    void FiltrerAffichage();
    void choose();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SelectScreenDecl decl_;
    db::Dataset& dataset_;
    QList<QLineEdit*> boxes_;
    DataGrid* grid_;
    QPushButton* ok_;
    bool opened_ = false;
};
