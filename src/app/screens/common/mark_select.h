#pragma once

#include "db/dataset.h"
#include "db/dataset_model.h"

#include <QDialog>
#include <memory>

class DataGrid;
class QHBoxLayout;
class QLayout;
class QPushButton;
class QVBoxLayout;

// A modal list of rows the user marks for what comes next (work in progress to invoice, invoices
// to credit): a double-click marks the row "O" or takes the mark off ("N"), stored at once;
// "Valider" closes with OK. The list reads and writes through a dataset of its own.
class MarkSelect : public QDialog {
    Q_OBJECT
public:
    MarkSelect(std::unique_ptr<db::Dataset> rows, const QList<db::DatasetModel::Column>& columns,
               const QString& markField, QWidget* parent = nullptr);
    ~MarkSelect() override;

    db::Dataset& items() const { return *items_; }
    DataGrid* grid() const { return grid_; }
    QPushButton* okButton() const { return ok_; }
    const QString& markField() const { return markField_; }

    void toggleCurrent(); // the double-click

protected:
    void addAbove(QLayout* band); // a band of the screen's own above the list, as given
    QPushButton* addButton(const QString& caption); // after "Valider"

private:
    std::unique_ptr<db::Dataset> items_;
    QString markField_;
    QVBoxLayout* body_;
    DataGrid* grid_;
    QHBoxLayout* buttons_;
    QPushButton* ok_;
};
