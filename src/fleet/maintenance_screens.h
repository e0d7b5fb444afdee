#pragma once

#include "edit_screen.h"

class ListScreen;
class LineGrid;

// "Entretiens des Camions": the maintenance records over ientretien.
ListScreen* createMaintenanceList(QWidget* parent = nullptr);

// "Entretien des Camions": a maintenance record, modal over the current ientretien row, with the
// previous maintenance of its truck and its part lines. The registrations it offers are read
// through its own query: the truck screens' shared dataset is neither re-opened nor closed.
class TFrmentretienmaj : public EditScreen {
    Q_OBJECT
public:
    explicit TFrmentretienmaj(db::Dataset& records, QWidget* parent = nullptr);

    LineGrid* lineGrid() const;
    db::Dataset& lines() const;

    void BtnTypesEntretiensClick(); // "Types Entretiens": the maintenance types, kept up

protected:
    bool keptWithoutLines() override { return true; } // labour alone is a maintenance too
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DateExit();
    void CamionExit();
    void IndexExit();
    void checkSerial(); // warns only

    QWidget* date_;
    QWidget* truck_;
    QWidget* index_;
    QVariant warnedIndex_; // the index already warned about: leaving it again says nothing more
    QString warnedSerial_; // the line, article and serial last warned about: said once
    bool warning_ = false;
};
