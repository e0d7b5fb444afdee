#pragma once

#include "db/dataset.h"

#include <QDialog>
#include <QVariant>
#include <memory>

class DataGrid;
class QLineEdit;
class QPushButton;

// "Encours Client": the client's work-in-progress items not yet invoiced, newest first, filtered
// by file number. A double-click ticks or unticks an item ("O"/"N", saved at once); "Valider"
// closes with OK. Escape in the filter closes without; Down or Left goes to the grid.
class TfrmencoursSelect : public QDialog {
    Q_OBJECT
public:
    explicit TfrmencoursSelect(const QVariant& client, QWidget* parent = nullptr);
    ~TfrmencoursSelect() override;

    db::Dataset& items() const { return *items_; }
    DataGrid* grid() const { return grid_; }
    QLineEdit* filterBox() const { return filter_; }
    QPushButton* okButton() const { return ok_; }

    void FiltrerAffichage();
    void toggleCurrent(); // the double-click

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<db::Dataset> items_;
    QVariant client_;
    DataGrid* grid_;
    QLineEdit* filter_;
    QPushButton* ok_;
};

// The select of the screen for a file-number prefix (none: every item of the client).
QString encoursSelectSql(const QString& dossierPrefix);
