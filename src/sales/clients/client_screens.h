#pragma once

#include "db/dataset_model.h"
#include "edit_screen.h"

#include <QList>

class ListScreen;
class CalendarButton;

namespace db {
class Dataset;
}

// The columns of the clients list, as the grid and the spreadsheet show them.
const QList<db::DatasetModel::Column>& clientListColumns();

// "Clients": the list of clients over iclient, maximised in the main window, with its search by
// column title, the printed list and the spreadsheet export.
ListScreen* createClientList(QWidget* parent = nullptr);

// "Client": the edit screen of the current row of the clients dataset.
class TFrmClientMAJ : public EditScreen {
    Q_OBJECT
public:
    explicit TFrmClientMAJ(db::Dataset& clients, QWidget* parent = nullptr);

    CalendarButton* calendarButton() const { return calendarButton_; }
    // The calendar button's choice: DATEREPORT, only while the row is inserted or edited.
    void calendarPicked(const QDate& date);

    void done(int result) override;

private:
    CalendarButton* calendarButton_;
};
