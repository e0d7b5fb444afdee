#pragma once

#include <QApplication>

class QSocketNotifier;

// The application, with the handler that shows any error escaping an event: a failed action
// reports the server's text and leaves the user where they were.
class TalvoApplication : public QApplication {
public:
    TalvoApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // SIGTERM and SIGINT (a session's logout, a system shutdown, Ctrl+C) end the program at once,
    // even under a modal dialog: what is posted is committed, the database detached, then exit.
    // Installed after the database engine has started, since the engine takes both signals for itself.
    void endOnSignals();

private:
    QSocketNotifier* signalNotifier_ = nullptr;
};

// Names, without a display name: Qt would add it to every window's caption.
void nameApplication(QCoreApplication& app);
