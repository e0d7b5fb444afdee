#pragma once

#include <QHash>
#include <QObject>
#include <functional>

class QWidget;

// Moves the focus to the next (previous) control of the screen in tab order that takes the focus
// by Tab, wrapping after the last one.
void PassageChampSuiv(QWidget* screen);
void PassageChampPrec(QWidget* screen);

// The keys of an edit screen's fields: Enter goes to the next field, Up arrow to the previous one,
// F10 validates. Multi-line text keeps Enter and Up for itself.
class FieldKeys : public QObject {
public:
    FieldKeys(QWidget* screen, std::function<void()> validate);
    // Watches the control and its inner parts (the line of a combo box or a date field).
    void watch(QWidget* control, bool arrows = true);
    void validate() const
    {
        if (validate_)
            validate_();
    }
    // Enter on the control first runs the check; false keeps the focus on the control.
    void checkBeforeNext(QWidget* control, std::function<bool()> check);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* screen_;
    std::function<void()> validate_;
    QHash<QObject*, std::function<bool()>> checks_;
};
