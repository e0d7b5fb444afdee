#pragma once

#include "edit_screen.h"

class ListScreen;
class LineGrid;

// "Bons de Transport": the transport notes over ITRANSPORT, on the last note; a right click on
// "Imprimer" shows the menu of their reports.
ListScreen* createTransportNoteList(QWidget* parent = nullptr);

// "Bon de Transport": the note edit screen, modal over the current ITRANSPORT row. The truck,
// the driver, the client and the service are resolved when their field is left; the vehicles the
// note carried are its lines. While an invoice bills the note, what the invoice copied from it
// is shown read-only (the database refuses to change it).
class TFrmbontransportMAJ : public EditScreen {
    Q_OBJECT
public:
    explicit TFrmbontransportMAJ(db::Dataset& notes, QWidget* parent = nullptr);

    LineGrid* vehicles() const;
    bool invoiced() const;

protected:
    bool keptWithoutLines() override { return true; } // a note carries vehicles or not
};

// The notes of one truck or one driver over a period asked first (the note list, the staff list).
void runTruckNotesReport(const QString& registration, QWidget* parent);
void runDriverNotesReport(const QString& driver, QWidget* parent);
