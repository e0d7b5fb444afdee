#include "screen_registry.h"

#include <QHash>

namespace {
QHash<QString, ScreenFactory>& registry()
{
    static QHash<QString, ScreenFactory> r;
    return r;
}
} // namespace

void registerScreen(const QString& className, ScreenFactory factory)
{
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
