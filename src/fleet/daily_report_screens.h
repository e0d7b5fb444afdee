#pragma once

#include "edit_screen.h"

class LineGrid;
class ListScreen;
class QLabel;

// "Rapports Journaliers": the list of daily reports over irapport, with their searches,
// "Visualiser" and "Imprimer".
ListScreen* createDailyReportList(QWidget* parent = nullptr);

// "Rapport Journalier": one truck's day, modal over the current irapport row, new or stored: the
// header (the truck gives a new report its previous index, its standard consumption and its
// trailer; the driver his name, CIN and telephone), the expenses with their total, the legs with
// their clients, trailers and itineraries, and the consumption of the day.
class Tfrmrapportjournaliermaj : public EditScreen {
    Q_OBJECT
public:
    explicit Tfrmrapportjournaliermaj(db::Dataset& reports, QWidget* parent = nullptr);

    LineGrid* expensesGrid() const;
    LineGrid* legsGrid() const;
    QLabel* consumptionLabel() const;   // "Consom. Litre/100:"'s figure; empty when the index did not move
    QLabel* expensesTotalLabel() const; // "Total Dépenses"'s figure

protected:
    bool keptWithoutLines() override { return true; } // a day may have no leg and no expense
};
