/*
 * Moves the focus between a screen's controls, and turns Enter, Up and F10 typed in them into
 * field moves and validation. The free functions walk Qt's focus chain from the focused control
 * and skip the inner parts of combo boxes and spin boxes, so each such control counts once.
 * FieldKeys filters the key presses of the controls it watches, and runs any check registered for
 * a control before Enter moves on.
 */
#include "focus_chain.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QWidget>

namespace {

// The inner line of a combo box or a date field stands for its owner.
QWidget* owner(QWidget* w)
{
    // Recurses upward, so the outermost combo or spin box ancestor stands for the widget.
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return owner(p);
    return w;
}

bool takesTab(QWidget* screen, QWidget* w)
{
    return w != screen && owner(w) == w && screen->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(screen)
           && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
}

void move(QWidget* screen, bool forward)
{
    QWidget* from = owner(screen->focusWidget());
    if (!from)
        from = screen;
    QWidget* w = from;
    // Stops after one full turn of the chain, so a screen with no control that takes Tab keeps its
    // focus where it was.
    do {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (takesTab(screen, w)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (w && w != from);
}

} // namespace

void PassageChampSuiv(QWidget* screen)
{
    move(screen, true);
}

void PassageChampPrec(QWidget* screen)
{
    move(screen, false);
}

FieldKeys::FieldKeys(QWidget* screen, std::function<void()> validate)
    : QObject(screen), screen_(screen), validate_(std::move(validate))
{
}

void FieldKeys::watch(QWidget* control, bool arrows)
{
    control->setProperty("talvoArrows", arrows);
    control->installEventFilter(this);
    for (QWidget* inner : control->findChildren<QWidget*>()) {
        inner->setProperty("talvoArrows", arrows);
        inner->installEventFilter(this);
    }
}

void FieldKeys::checkBeforeNext(QWidget* control, std::function<bool()> check)
{
    checks_.insert(control, check);
    for (QWidget* inner : control->findChildren<QWidget*>())
        checks_.insert(inner, check);
}

bool FieldKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F10) {
        if (validate_)
            validate_();
        return true;
    }
    // F10 acts on any watched object; Enter and Up act only on objects watched with arrows, and
    // never while Ctrl or Alt is held.
    if (!watched->property("talvoArrows").toBool() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A control with no check moves on at once; a check returning false still swallows the key
        // but keeps the focus.
        if (const auto check = checks_.value(watched); !check || check())
            PassageChampSuiv(screen_);
        return true;
    case Qt::Key_Up:
        PassageChampPrec(screen_);
        return true;
    default:
        return false;
    }
}
