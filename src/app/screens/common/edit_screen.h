#pragma once

#include "document_form.h"

#include <QDialog>
#include <functional>

class QPushButton;
class LineGrid;
namespace db {
class Error;
}

// The modal edit screen of a dataset's current row, a document's header included. A screen
// declares its fields (or its boxes, lines, totals and print buttons); Enter and Up move between
// them, F10 validates. Closing with OK posts the row; a post the database refuses is shown and the
// screen stays open in its editing state. Any other close cancels the row.
class EditScreen : public QDialog {
    Q_OBJECT
public:
    EditScreen(db::Dataset& dataset, const QString& caption, QWidget* parent = nullptr,
               const QString& okText = QStringLiteral("Valider"), const QString& cancelText = QStringLiteral("Annuler"));
    // A document screen made only of its declaration.
    EditScreen(db::Dataset& header, const DocumentDecl& decl, QWidget* parent = nullptr,
               const QString& okText = QStringLiteral("Valider"), const QString& cancelText = QStringLiteral("Annuler"));

    db::Dataset& dataset() const { return form_->dataset(); }
    FieldBinder& binder() { return form_->binder(); }
    DocumentForm* form() const { return form_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // A labelled control on the next line of the form; arrows = false leaves Enter and Up to the
    // control (multi-line text).
    QWidget* addField(const QString& label, QWidget* control, bool arrows = true);
    void addWidget(QWidget* widget); // across the form, below the fields
    void addAbove(QWidget* widget);  // across the screen, above the form (a title)
    void addLineGrid(LineGrid* grid);

    void validate() { done(Accepted); }
    void done(int result) override;

protected:
    // What the OK button does; F10 always validates. A screen may keep itself open on the row.
    virtual void okClicked() { validate(); }
    // A new document closed without any line is not kept (its number is given back); a screen
    // whose document stands without lines says so.
    virtual bool keptWithoutLines() { return false; }

    void showEvent(QShowEvent* event) override;

private:
    void addButtons(const QString& okText, const QString& cancelText);
    std::vector<LineGrid*> allGrids() const;
    bool settlePendingLines(); // asks for each line not yet saved; false: the screen stays open
    bool discardedEmptyNew();  // a new document without lines removed

    DocumentForm* form_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::vector<LineGrid*> grids_; // grids added by hand, beside the form's declared lines
    bool new_ = false;             // the row was being inserted when the screen first showed
    bool shown_ = false;
};

// The control to correct after the database refused a post with this message; null when unknown.
QWidget* faultyControl(const FieldBinder& binder, const db::Error& error);

using EditScreenFactory = std::function<EditScreen*(QWidget* parent)>;
