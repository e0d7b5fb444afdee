#pragma once

class EditScreen;
class ListScreen;
class QWidget;

namespace db {
class Dataset;
}

// "FRMCLOTURE": the days of icloture, each closed or not, with "Ajouter", "Modifier", "Suprimer",
// "Quitter" and "Clôture Période", which closes every day of a period asked for.
ListScreen* createClosingList(QWidget* parent = nullptr);

// "CLôture": the edit screen of one day of icloture.
EditScreen* createClosingDayEdit(db::Dataset& days, QWidget* parent = nullptr);

// "Clôture Période" of the list: asks the period, closes its days, shows them. Cancelling closes
// nothing.
void closePeriodAsked(ListScreen& list);
