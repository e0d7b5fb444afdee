#pragma once

#include "select_screen.h"

// The pickers of a maintenance record's part lines, each over its own dataset.

// "Programme d'Entretien Préventif": the programme rows of one truck, by article.
class TfrmprogramSelect : public SelectScreen {
    Q_OBJECT
public:
    explicit TfrmprogramSelect(const QString& truck, QWidget* parent = nullptr);
};

// "Articles": the catalogue products of one maintenance type, filtered on the start of their
// designation and sorted by it.
class Tfrmproduitentretien : public SelectScreen {
    Q_OBJECT
public:
    explicit Tfrmproduitentretien(const QString& maintenanceType, QWidget* parent = nullptr);
    QLineEdit* filterBox() const { return box(0); }
};

// An article typed on a line: the truck's programme row (or the type's product) whose code it is,
// case ignored; otherwise the picker. Nothing when the picker was cancelled.
std::optional<PickedRow> resolveProgrammeRow(const QString& truck, const QString& typed, QWidget* parent = nullptr);
std::optional<PickedRow> resolveMaintenanceProduct(const QString& maintenanceType, const QString& typed,
                                                   QWidget* parent = nullptr);
