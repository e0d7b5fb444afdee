#pragma once

class EditScreen;
class ListScreen;
class QWidget;
namespace db {
class Dataset;
}

// "Tarifs Clients" (TFrmtarif): the client tariff types over itarif, kept for reference (no amount
// is computed from them). The dialog "Tarif" (Tfrmtarifmaj) is modal, so that the list, which
// reads itarif again each time it comes back to the front, never does so under an edit.
ListScreen* createTariffList(QWidget* parent = nullptr);
EditScreen* createTariffEdit(db::Dataset& tariffs, QWidget* parent = nullptr);
