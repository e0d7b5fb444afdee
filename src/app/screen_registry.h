#pragma once

#include <QString>
#include <functional>

class QWidget;

// Screens known by their class name ("TFrmClient"), so that the main window opens them without
// depending on every subsystem. A name nobody registered opens nothing.
using ScreenFactory = std::function<QWidget*(QWidget* parent)>;

void registerScreen(const QString& className, ScreenFactory factory);
bool isScreenRegistered(const QString& className);
QWidget* createScreen(const QString& className, QWidget* parent); // null when unknown
