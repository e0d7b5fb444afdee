#pragma once

#include "document_form.h"
#include "select_screen.h"

// "Itinéraires": the itineraries the trucks drive, over its own copy of iiteneraire. From the
// ribbon it keeps them up (choosing a row edits it); opened modally from a daily report's leg it
// is the picker, and returns the chosen itinerary (code: its number, label: its description).
// "Filtre" lists the descriptions that start with the typed text, in the order of the descriptions.
class TFrmiteneraireSelect : public SelectScreen {
    Q_OBJECT
public:
    explicit TFrmiteneraireSelect(QWidget* parent = nullptr, CallingMode mode = CallingMode::Pick);
    QLineEdit* filterBox() const { return box(0); }
};

// "Itinéraire" (TFrmitenerairemaj) over the current row of the given itineraries.
EditScreen* createItineraryEdit(db::Dataset& itineraries, QWidget* parent = nullptr);

// A new itinerary starts with no distance and no time (its number comes from the data module).
void installItineraryRules(db::Dataset& iiteneraire);

// An itinerary number typed in a screen: that itinerary when it exists, otherwise the picker, on
// the descriptions that start with the text when it is not a number. Nothing when cancelled.
std::optional<PickedRow> resolveItinerary(const QString& typed, QWidget* parent = nullptr);

// The itinerary column of a lines grid: the chosen NUMERO into `numberField`, with the further
// ITENERAIRE columns in `copy` (itinerary column, line column), e.g. the description, DISTANCEKM
// and TEMPSNECESSAIRE into a leg's ITENERAIRE, KMNORMAL and TEMPSNORMAL.
LinePick itineraryPick(const QString& numberField, const QList<std::pair<QString, QString>>& copy);
