#pragma once

#include <QDate>
#include <QGroupBox>

class QDateEdit;

// "Date": the "Du" and "Au" fields that a picker shows when its caller needs a period as well.
class PeriodBox : public QGroupBox {
    Q_OBJECT
public:
    PeriodBox(const QString& duLabel, const QString& auLabel, QWidget* parent = nullptr);

    QDateEdit* duEdit() const { return du_; }
    QDateEdit* auEdit() const { return au_; }
    QDate du() const;
    QDate au() const;
    void setToday(); // both fields

private:
    QDateEdit* du_;
    QDateEdit* au_;
};
