#pragma once

#include "db/dataset.h"
#include "db/dataset_model.h"

#include <QDialog>
#include <functional>
#include <memory>

class DataGrid;
class QHBoxLayout;
class QLayout;
class QLineEdit;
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
    // A filter band above the list, its label before the box; each change of the text calls
    // `changed`. Escape in the box closes without OK; Down or Left goes to the list.
    QLineEdit* addFilter(const QString& label, std::function<void()> changed);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<db::Dataset> items_;
    QString markField_;
    QVBoxLayout* body_;
    DataGrid* grid_;
    QHBoxLayout* buttons_;
    QPushButton* ok_;
    QLineEdit* filter_ = nullptr;
};
