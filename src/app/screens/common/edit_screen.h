#pragma once

#include "field_binder.h"

#include <QDialog>
#include <functional>
#include <vector>

class QFormLayout;
class QPushButton;
class QVBoxLayout;
class FieldKeys;
class LineGrid;

// The modal edit screen of a dataset's current row. A screen declares its fields; Enter and Up
// move between them, F10 validates. Closing with OK posts the row; a post the database refuses
// is shown and the screen stays open in its editing state. Any other close cancels the row.
class EditScreen : public QDialog {
    Q_OBJECT
public:
    EditScreen(db::Dataset& dataset, const QString& caption, QWidget* parent = nullptr,
               const QString& okText = QStringLiteral("Valider"), const QString& cancelText = QStringLiteral("Annuler"));

    db::Dataset& dataset() const { return binder_.dataset(); }
    FieldBinder& binder() { return binder_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // A labelled control on the next line of the form; arrows = false leaves Enter and Up to the
    // control (multi-line text).
    QWidget* addField(const QString& label, QWidget* control, bool arrows = true);
    void addWidget(QWidget* widget); // across the form, below the fields
    void addLineGrid(LineGrid* grid);

    void validate() { done(Accepted); }
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    FieldBinder binder_;
    FieldKeys* keys_;
    QFormLayout* form_;
    QVBoxLayout* body_;
    QPushButton* ok_;
    QPushButton* cancel_;
    std::vector<QWidget*> order_;
    std::vector<LineGrid*> grids_;
    bool shown_ = false;
};

// The control to correct after the database refused a post with this message; null when unknown.
QWidget* faultyControl(const FieldBinder& binder, const QString& message);

using EditScreenFactory = std::function<EditScreen*(QWidget* parent)>;
