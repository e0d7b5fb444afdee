/*
 * Builds the program's date pickers. One is a tool button whose menu holds a French calendar and
 * reports the clicked day. The other is a dd/MM/yyyy date edit whose calendar pop-up opens on
 * today while the field shows its empty text. A screen calls writeDateWhileEditing before putting
 * a picked date into its dataset.
 */
#include "calendar_button.h"

#include "db/dataset.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QMenu>
#include <QWidgetAction>

namespace {

// The pop-up shows the field's date when it opens; an empty field shows today's month instead of
// its minimum's.
class TodayWhenEmpty : public QObject {
public:
    // Parented to the edit, so the filter is deleted along with it.
    explicit TodayWhenEmpty(QDateEdit* edit) : QObject(edit), edit_(edit) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An empty field is the edit's minimum date shown through a special text; only in that
        // case does the calendar move to today's month, each time it is shown.
        if (event->type() == QEvent::Show && edit_->date() == edit_->minimumDate()
            && !edit_->specialValueText().isEmpty())
            if (auto* calendar = qobject_cast<QCalendarWidget*>(watched))
                calendar->setCurrentPage(QDate::currentDate().year(), QDate::currentDate().month());
        // The event is never consumed, so the calendar still shows normally.
        return QObject::eventFilter(watched, event);
    }

private:
    QDateEdit* edit_;
};

} // namespace

CalendarButton::CalendarButton(QWidget* parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("calendarButton"));
    setText(QStringLiteral("..."));
    setFocusPolicy(Qt::StrongFocus);
    setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(this);
    // Created without a parent; setDefaultWidget gives the widget action ownership of it.
    calendar_ = new QCalendarWidget;
    speakFrench(calendar_);
    calendar_->setWindowTitle(QStringLiteral("Veuillez selectioner le date"));
    auto* holder = new QWidgetAction(menu);
    holder->setDefaultWidget(calendar_);
    menu->addAction(holder);
    setMenu(menu);
    // Each opening resets the selection to today, whatever was picked before.
    connect(menu, &QMenu::aboutToShow, this, [this] { calendar_->setSelectedDate(QDate::currentDate()); });
    connect(calendar_, &QCalendarWidget::clicked, this, [this, menu](QDate d) {
        emit picked(d);
        menu->close();
    });
}

void CalendarButton::focusInEvent(QFocusEvent* event)
{
    calendar_->setSelectedDate(QDate::currentDate());
    QToolButton::focusInEvent(event);
}

bool writeDateWhileEditing(db::Dataset& rows, const QString& field, const QDate& date)
{
    // Nothing is written while the dataset is browsing, or when the date is a null or invalid
    // QDate; false tells the caller so.
    if (!rows.isEditing() || !date.isValid())
        return false;
    rows.setValue(field, date);
    return true;
}

void speakFrench(QCalendarWidget* calendar)
{
    // Month and day names come from the Tunisian French locale, and weeks start on Monday
    // explicitly.
    calendar->setLocale(QLocale(QLocale::French, QLocale::Tunisia));
    calendar->setFirstDayOfWeek(Qt::Monday);
}

QDateEdit* newDateEdit(const QDate& date)
{
    auto* edit = new QDateEdit(date);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    QCalendarWidget* calendar = edit->calendarWidget();
    speakFrench(calendar);
    calendar->setWindowTitle(QStringLiteral("Veuillez selectioner le date"));
    calendar->installEventFilter(new TodayWhenEmpty(edit));
    return edit;
}
