#pragma once

#include "screen_fixture.h"

#include <QString>

class QWidget;

// The folder the pictures are written to, given to the tool on its command line.
QString& picturesFolder();

// A fresh demonstration database with its data module, as the screen tests have it.
struct Pictures : ScreenTest {
    // Lets the window paint, then writes it under the name; a failure when it is not written.
    static void save(QWidget* window, const QString& name);
};
