#pragma once

#include "edit_screen.h"

#include <memory>

class ListScreen;
class LineGrid;
class QTabWidget;

// "Camions et Engins": the list of trucks over ICAMION, with its print menu.
ListScreen* createTruckList(QWidget* parent = nullptr);

// "Camion/Engin": the truck edit screen, modal over the current ICAMION row, with its due dates and
// three tabs: the maintenance programme (edited, a row at a time), the maintenance history and
// the consumption history with its chart. The programme and the histories are read through
// datasets of the screen's own, for the screen's own truck: what the list shows may move or be
// read again meanwhile, a programme row still goes to this truck.
class TFrmCamionMAJ : public EditScreen {
    Q_OBJECT
public:
    explicit TFrmCamionMAJ(db::Dataset& trucks, QWidget* parent = nullptr);
    ~TFrmCamionMAJ() override;

    QString truck() const; // the registration the tabs show; empty before the truck is stored
    db::Dataset& programme() const;
    LineGrid* programmeGrid() const;
    QTabWidget* tabs() const;

    void BtnTypesEnginsClick(); // "Types Engins": the truck types, kept up

protected:
    bool keptWithoutLines() override { return true; } // a truck stands without a programme

private:
    struct Tabs;
    TFrmCamionMAJ(db::Dataset& trucks, std::unique_ptr<Tabs> tabs, QWidget* parent);
    static DocumentDecl declaration(db::Dataset& trucks, Tabs& tabs);

    std::unique_ptr<Tabs> tabs_;
};
