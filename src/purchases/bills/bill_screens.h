#pragma once

#include "edit_screen.h"
#include "search_sql.h"

#include <QList>

class ListScreen;

namespace db {
class Dataset;
}

// The search labels of the bills list: the column each one searches and its order.
const QList<SearchEntry>& billSearches();

// "Effets": the register of bills over ieffets, always opened on its plain statement, last bill
// current; "Imprimer" previews the current bill on its form, "Dupliquer" copies it.
ListScreen* createBillList(QWidget* parent = nullptr);

// "Effet": the edit screen of the current bill.
class TFrmeffetMAJ : public EditScreen {
    Q_OBJECT
public:
    explicit TFrmeffetMAJ(db::Dataset& bills, QWidget* parent = nullptr);
};

// "Imprimer": the current bill on its pre-printed form, in the preview.
void printCurrentBill(db::Dataset& bills, QWidget* parent);
// "Dupliquer": the copy is posted, then shown in the edit screen, not in edit state, so that
// closing it with "Fermer" keeps the copy as it was made.
void duplicateCurrentBill(db::Dataset& bills, QWidget* parent);
