#pragma once

#include <QDate>
#include <QWidget>
#include <memory>

class DataGrid;
class QCalendarWidget;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class TDataservice;
namespace db {
class Dataset;
}

// "AGENDA": a month calendar choosing the day, a period and a filter choosing the tasks listed,
// the tasks added, changed and deleted through "Mise à Jour Agenda", and the task reports.
class TFrmAGENDA : public QWidget {
    Q_OBJECT
public:
    explicit TFrmAGENDA(QWidget* parent = nullptr);
    ~TFrmAGENDA() override;

    db::Dataset& tasks() const { return *tasks_; }
    DataGrid* grid() const { return grid_; }
    QCalendarWidget* calendar() const { return calendar_; }
    QDateEdit* duEdit() const { return du_; }
    QDateEdit* auEdit() const { return au_; }
    QComboBox* filterBox() const { return filter_; }
    QLabel* monthLabel() const { return month_; }
    QLabel* yearLabel() const { return year_; }
    QMenu* reportMenu() const { return reports_; }

    void showDay(const QDate& day);     // the calendar's day, as a change of it does
    void showRange();                   // "Du:"–"Au:" with the filter
    void MoisSuivantClick();
    void MoisPrecedentClick();
    void BtnAjouterClick();
    void BtnModifierClick();
    void BtnSupprimerClick();

private:
    QMenu* buildReportMenu();
    void runReport(const QString& report);
    void editCurrent(bool adding);
    void findTask(int number);

    TDataservice& module_;
    std::unique_ptr<db::Dataset> tasks_;
    QLabel* month_;
    QLabel* year_;
    QCalendarWidget* calendar_;
    QDateEdit* du_;
    QDateEdit* au_;
    QComboBox* filter_;
    DataGrid* grid_;
    QMenu* reports_;
    bool showingDay_ = false;
};
