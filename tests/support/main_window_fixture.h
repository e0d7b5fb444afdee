#pragma once

#include "frm_main.h"

#include <QList>
#include <QMdiSubWindow>

// The main window as an office meets it: shown at a usual size, logged in as the administrator.
// The log-in is forgotten when it goes, so that the next test starts logged out.
class LoggedInMainWindow {
public:
    LoggedInMainWindow();
    ~LoggedInMainWindow();
    LoggedInMainWindow(const LoggedInMainWindow&) = delete;
    LoggedInMainWindow& operator=(const LoggedInMainWindow&) = delete;

    bool loggedIn() const;
    TFRMMAIN& window() { return window_; }
    QList<QMdiSubWindow*> frames() const;

    // Clicks a ribbon entry: the one frame it added, or nullptr (and a failure) when it added none
    // or several.
    QMdiSubWindow* open(const char* entry);

    // The screen inside the frame that the entry opened, as the type the test expects.
    template <class Screen>
    Screen* openScreen(const char* entry)
    {
        QMdiSubWindow* frame = open(entry);
        return frame ? qobject_cast<Screen*>(frame->widget()) : nullptr;
    }

private:
    TFRMMAIN window_;
};
