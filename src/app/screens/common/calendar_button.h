#pragma once

#include <QDate>
#include <QToolButton>

class QCalendarWidget;
class QDateEdit;

namespace db {
class Dataset;
}

// "...": a calendar that opens on today's date, and shows it again whenever the button gets the
// focus; a click on a day gives picked() and closes it. Edit screens offer it as a second way to
// set a date of the row.
class CalendarButton : public QToolButton {
    Q_OBJECT
public:
    explicit CalendarButton(QWidget* parent = nullptr);
    QCalendarWidget* calendar() const { return calendar_; }

signals:
    void picked(const QDate& date);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QCalendarWidget* calendar_;
};

// The picked date goes into the field only while the row is being inserted or edited. True when
// it was written.
bool writeDateWhileEditing(db::Dataset& rows, const QString& field, const QDate& date);

// Every calendar of the program speaks French ("décembre", "lun."), whatever the workstation's
// language.
void speakFrench(QCalendarWidget* calendar);

// A date field with its calendar pop-up, as every screen has them: shown dd/MM/yyyy, its calendar in
// French, opening on the field's date or, while the field shows none (its minimum, shown by a
// special text), on today.
QDateEdit* newDateEdit(const QDate& date = QDate::currentDate());
