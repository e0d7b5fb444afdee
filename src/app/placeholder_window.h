#pragma once

#include <QMainWindow>

// Stands in for the main window until it is built: shows which company the program opened.
class PlaceholderWindow : public QMainWindow {
public:
    PlaceholderWindow();
};
