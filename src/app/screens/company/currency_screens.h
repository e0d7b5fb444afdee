#pragma once

class EditScreen;
class ListScreen;
class QWidget;

namespace db {
class Dataset;
}

// "Monnaie": the list of currencies over iDEVISE, re-read each time the window becomes active.
ListScreen* createCurrencyList(QWidget* parent = nullptr);
// The edit screen of a currency, opened modally on the list's current row.
EditScreen* createCurrencyEdit(db::Dataset& devise, QWidget* parent = nullptr);
