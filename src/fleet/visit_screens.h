#pragma once

#include "edit_screen.h"

class ListScreen;
class LineGrid;

// "Visites Matériels": the inspection visits over ivisite, previewed or printed from the list.
ListScreen* createVisitList(QWidget* parent = nullptr);

// "Visite Matériel": a visit, modal over the current ivisite row, with its control lines.
class TfrmvisitematerielMaj : public EditScreen {
    Q_OBJECT
public:
    explicit TfrmvisitematerielMaj(db::Dataset& visits, QWidget* parent = nullptr);

    LineGrid* lineGrid() const;
    db::Dataset& lines() const;

protected:
    bool keptWithoutLines() override { return true; } // a visit may be kept without controls
};

// ivisite: a new visit is dated today, its odometer and hours 0.
void installVisitRules(db::Dataset& ivisite);
