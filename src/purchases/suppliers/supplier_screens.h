#pragma once

#include "db/dataset_model.h"
#include "edit_screen.h"
#include "search_sql.h"

#include <QList>

class CalendarButton;
class ListScreen;

namespace db {
class Dataset;
}

// The search labels of the suppliers list: the column each one searches and its order.
const QList<SearchEntry>& supplierSearches();

// "Fournisseurs": the suppliers list over ifournis, with its search by column title and its reports menu.
ListScreen* createSupplierList(QWidget* parent = nullptr);

// "Echéances Fournisseurs" (also the main window's "Engagements Fournisseurs"): the period asked,
// then the cheques and bills given to suppliers that fall due in it, previewed.
void supplierDueReport(QWidget* parent);
// "Echéances d'Un Fournisseur": the supplier and the period chosen in the supplier picker.
void oneSupplierDueReport(QWidget* parent);

// "Fournisseur": the edit screen of the current row of a dataset over FOURNIS. The code is typed:
// a supplier without one is refused by the database and the screen stays open on it.
class TFrmfournisMAJ : public EditScreen {
    Q_OBJECT
public:
    explicit TFrmfournisMAJ(db::Dataset& suppliers, QWidget* parent = nullptr);

    CalendarButton* calendarButton() const { return calendarButton_; }
    // The calendar's choice: DATEREPORT, only while the row is inserted or edited.
    void calendarPicked(const QDate& date);

private:
    CalendarButton* calendarButton_;
};
