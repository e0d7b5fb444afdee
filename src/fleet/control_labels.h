#pragma once

#include "edit_screen.h"
#include "select_screen.h"

namespace db {
class Dataset;
}

// "Paramètres Visites": the control labels of the inspection visits, kept up from the ribbon
// (Manage) or chosen for a control line (Pick, without its buttons). "Filtre" lists the labels
// that start with the typed text, by label.
class Tfrmparametresvisiteselect : public SelectScreen {
    Q_OBJECT
public:
    explicit Tfrmparametresvisiteselect(QWidget* parent = nullptr, CallingMode mode = CallingMode::Pick);
    QLineEdit* filterBox() const { return box(0); }
};

// "Paramètres Visites": the dialog of one label.
EditScreen* createControlLabelEdit(db::Dataset& labels, QWidget* parent = nullptr); // Tfrmparametresvisitemaj

// iparametrecontrole: a new label comes next in order (the user may still type another).
void installControlLabelRules(db::Dataset& iparametrecontrole);

// A control typed on a visit line: the label as stored when the text names one (case ignored),
// otherwise the list of labels to pick one. Nothing when it was cancelled.
std::optional<PickedRow> resolveControlLabel(const QString& typed, QWidget* parent = nullptr);
