#include "calendar_button.h"

#include "db/dataset.h"

#include <QCalendarWidget>
#include <QMenu>
#include <QWidgetAction>

CalendarButton::CalendarButton(QWidget* parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("calendarButton"));
    setText(QStringLiteral("..."));
    setFocusPolicy(Qt::StrongFocus);
    setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(this);
    calendar_ = new QCalendarWidget;
    calendar_->setWindowTitle(QStringLiteral("Veuillez selectioner le date"));
    auto* holder = new QWidgetAction(menu);
    holder->setDefaultWidget(calendar_);
    menu->addAction(holder);
    setMenu(menu);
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
    if (!rows.isEditing() || !date.isValid())
        return false;
    rows.setValue(field, date);
    return true;
}
