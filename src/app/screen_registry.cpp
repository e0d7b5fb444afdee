/*
 * Keeps screen factories in a function-local hash keyed by class name, along with an optional
 * shower set by the main window. showScreen goes through the shower when one is set and otherwise
 * builds the screen itself.
 */
#include "screen_registry.h"

#include <QHash>
#include <QWidget>

namespace {
QHash<QString, ScreenFactory>& registry()
{
    static QHash<QString, ScreenFactory> r;
    return r;
}

ScreenShower& shower()
{
    static ScreenShower s;
    return s;
}
} // namespace

void registerScreen(const QString& className, ScreenFactory factory)
{
    // Registering a name again replaces its factory.
    registry().insert(className, std::move(factory));
}

bool isScreenRegistered(const QString& className)
{
    return registry().contains(className);
}

QWidget* createScreen(const QString& className, QWidget* parent)
{
    const auto it = registry().constFind(className);
    return it == registry().constEnd() ? nullptr : (*it)(parent);
}

void setScreenShower(ScreenShower s)
{
    shower() = std::move(s);
}

void showScreen(const QString& className)
{
    if (shower()) {
        shower()(className);
        return;
    }
    // Without a parent the screen is a window of its own, deleted when closed; a factory that
    // returns null, as a report's does, shows nothing.
    if (QWidget* w = createScreen(className, nullptr)) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    }
}
