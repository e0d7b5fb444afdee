#pragma once

#include <QApplication>

class QSocketNotifier;
class QTranslator;

// The application, with the handler that shows any error escaping an event: a failed action
// reports the server's text and leaves the user where they were.
class TalvoApplication : public QApplication {
public:
    TalvoApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // SIGTERM and SIGINT (a session's logout, a system shutdown, Ctrl+C) end the program at once,
    // even under a modal dialog: what is posted is committed, the database detached, then exit.
    // The database engine takes both signals for itself, so they are blocked first thing in main(),
    // before any thread starts, and taken by a thread of ours.
    static void blockEndingSignals();
    void endOnSignals();

private:
    QSocketNotifier* signalNotifier_ = nullptr;
};

// Names, without a display name: Qt would add it to every window's caption.
void nameApplication(QCoreApplication& app);

// Qt's own French texts for the standard dialogs and buttons (file, print and page set-up
// dialogs, "Oui"/"Non"), whatever the workstation's language. Null, with a warning, when the
// translations are not installed.
QTranslator* installQtFrenchTranslations();
