/*
 * A group box titled Date that holds two labelled date editors in one row. They are named du and
 * au so they can be found by name; the getters read their dates, and setToday sets both to the
 * current date.
 */
#include "period_box.h"

#include "calendar_button.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QDateEdit* dateField(const char* name)
{
    // Built by newDateEdit, then given the name passed in.
    QDateEdit* edit = newDateEdit();
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

PeriodBox::PeriodBox(const QString& duLabel, const QString& auLabel, QWidget* parent)
    : QGroupBox(QStringLiteral("Date"), parent)
{
    setObjectName(QStringLiteral("dateBox"));
    auto* row = new QHBoxLayout(this);
    du_ = dateField("du");
    au_ = dateField("au");
    row->addWidget(new QLabel(duLabel));
    row->addWidget(du_, 1);
    row->addWidget(new QLabel(auLabel));
    row->addWidget(au_, 1);
}

QDate PeriodBox::du() const
{
    return du_->date();
}

QDate PeriodBox::au() const
{
    return au_->date();
}

void PeriodBox::setToday()
{
    // The two fields can get different dates if the day changes between these two calls.
    du_->setDate(QDate::currentDate());
    au_->setDate(QDate::currentDate());
}
