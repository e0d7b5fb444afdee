#pragma once

#include "edit_screen.h"
#include "select_screen.h"

// The short reference lists of the fleet, each a chooser (Pick) or a list to keep up (Manage):
// truck types and maintenance types. "Filtre" lists the values that start with the typed text;
// the grid's menu adds, changes and deletes through a small dialog.

// "Types de Camion" over its own copy of itypecamion; the dialog is "Type de Camion".
class TfrmtypecamionSelect : public SelectScreen {
    Q_OBJECT
public:
    explicit TfrmtypecamionSelect(QWidget* parent = nullptr, CallingMode mode = CallingMode::Pick);
    QLineEdit* filterBox() const { return box(0); }
};
EditScreen* createTruckTypeEdit(db::Dataset& types, QWidget* parent = nullptr); // "Tfrmtypecamionmaj"

// "Types d'Entretien" over its own copy of itypeentretien.
class TfrmtypeentretienSelect : public SelectScreen {
    Q_OBJECT
public:
    explicit TfrmtypeentretienSelect(QWidget* parent = nullptr, CallingMode mode = CallingMode::Pick);
    QLineEdit* filterBox() const { return box(0); }
};

// A type typed in a screen: the stored one when the text names it (case ignored), otherwise the
// chooser opened on the text. Nothing when it was cancelled.
std::optional<PickedRow> resolveTruckType(const QString& typed, QWidget* parent = nullptr);
std::optional<PickedRow> resolveMaintenanceType(const QString& typed, QWidget* parent = nullptr);
