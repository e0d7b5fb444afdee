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

// Shows a screen for a screen that opens another ("Mouvements Compte" on the accounts): inside the
// main window, one of a kind (the open one comes forward), as its ribbon entry would; without a
// main window, a new window of its own.
void showScreen(const QString& className);
using ScreenShower = std::function<void(const QString& className)>;
void setScreenShower(ScreenShower shower); // the main window's; empty: none
